// The desktop shell: opens the "main" window on the compiled-in page, answers
// the page's commands and hands it the scene files given on the command line.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>
#include <vector>

#include "address.h"
#include "addresses.h"
#include "commands.h"
#include "gtk_host.h"
#include "mcp_page.h"
#include "mcp_settings.h"
#include "opened_files.h"
#include "page_scheme.h"
#include "platform.h"
#include "self_test.h"
#include "settings.h"
#include "windows.h"

namespace {

constexpr const char* kOpenWaitingScript =
    "window.__tessaryOpenWaiting && window.__tessaryOpenWaiting()";

WebKitWebContext* create_web_context() {
  std::string data = tessary::platform::data_folder();
  std::string cache = data + "/cache";
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
#ifdef TESSARY_WEB_SANDBOX
  webkit_web_context_set_sandbox_enabled(context, TRUE);
#endif
  // Under the C or POSIX locale WebKit hands the page "C" as its language,
  // which no Intl formatter accepts (the graph library makes one as it
  // loads, and the page stops there): the page gets the language of its texts.
  std::string locale = g_get_language_names()[0];
  locale = locale.substr(0, locale.find_first_of(".@"));  // C.UTF-8 is the C locale too
  if (locale == "C" || locale == "POSIX") {
    const char* const page_language[] = {"el", nullptr};
    webkit_web_context_set_preferred_languages(context, page_language);
  }
  tessary::register_page_scheme(context);
  return context;
}

std::string main_address() {
  // A self-test run opens the template it names.
  auto self_test = tessary::platform::environment_variable("TESSARY_SELFTEST");
  if (!self_test) return tessary::app_address("index.html");
  return tessary::app_address("index.html?template=" + tessary::percent_encode_alnum(*self_test));
}

}  // namespace

int main(int argc, char** argv) {
  g_set_prgname(std::string(tessary::kApplicationId).c_str());
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "%s could not start\n", std::string(tessary::kProductName).c_str());
    return 1;
  }

  WebKitWebContext* context = create_web_context();
  tessary::Commands* commands = nullptr;
  tessary::Windows windows(context,
                           [&commands](tessary::Invocation call, tessary::Respond respond) {
                             commands->invoke(call, std::move(respond));
                           });
  tessary::GtkHost host(windows);
  tessary::ShellEnvironment environment{
      tessary::platform::known_folders(),
      tessary::platform::environment_variable("TESSARY_SELFTEST")};
  tessary::Commands command_set(host, environment);
  commands = &command_set;

  // The endpoint listens before the main window exists; until the page has
  // its handler, requests get the not-ready answer.
  std::string configuration = tessary::platform::configuration_folder();
  tessary::GtkMcpPage mcp_page(windows);
  tessary::McpEndpoint mcp(
      tessary::load_mcp_settings(configuration, tessary::platform::environment_variable("TESSARY_MCP")),
      mcp_page);
  command_set.register_mcp(mcp, configuration);
  mcp.start();

  tessary::WindowOptions options{
      "main", main_address(), std::string(tessary::kDisplayTitle), 1280, 820, 640, 480};
  if (!windows.open(options)) {
    std::fprintf(stderr, "%s could not start\n", std::string(tessary::kProductName).c_str());
    return 1;
  }

  if (environment.selfTest) tessary::start_self_test(windows);

  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::vector<std::string> scenes = tessary::scene_arguments(arguments);
  if (!scenes.empty()) {
    command_set.opened().append(scenes);
    windows.evaluate("main", kOpenWaitingScript);
  }

  gtk_main();
  return 0;
}
