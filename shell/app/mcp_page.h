#pragma once
// The MCP endpoint's way into the page: the request script evaluated in the
// "main" window on the main thread.
#include "mcp_endpoint.h"
#include "windows.h"

namespace tessary {

class GtkMcpPage : public McpPage {
 public:
  explicit GtkMcpPage(Windows& windows) : windows_(windows) {}
  void evaluate_in_main(const std::string& script, std::function<void()> unanswered) override;

 private:
  Windows& windows_;
};

}  // namespace tessary
