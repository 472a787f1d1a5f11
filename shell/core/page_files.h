#pragma once
// How a request for a page address maps onto the compiled-in page files.
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// Candidate file paths for an address path, in the order to try: "/" is
// "index.html", and an extensionless "help" is also tried as "help.html".
// Paths with ".." or empty after decoding give no candidates.
std::vector<std::string> page_file_candidates(std::string_view address_path);

// The content type of a page file, from its extension.
std::string_view content_type_for(std::string_view file_path);

}  // namespace tessary
