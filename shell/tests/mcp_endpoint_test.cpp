// The MCP endpoint's HTTP answers against the real listener on a free
// loopback port, with a page that answers from the test.
#include "mcp_endpoint.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "mcp_client.h"

namespace tessary {
namespace {

using namespace std::chrono_literals;
using testing::RawConnection;

struct Forwarded {
  std::uint64_t id = 0;
  std::string body;
};

// The id and body a request script hands to the page.
Forwarded read_script(const std::string& script) {
  // The script is cut at fixed pieces of its text, so these markers must change along with the
  // script the endpoint builds. A call `window.__tessaryMCP(3, "{}")` gives id 3 and body `{}`.
  const std::string call = "window.__tessaryMCP(";
  std::size_t start = script.find(call) + call.size();
  std::size_t comma = script.find(", ", start);
  // Searched from the back, because the body may itself contain this text. The comma can be
  // searched from the front, as the id before it is only digits.
  std::size_t end = script.rfind("), true) : false");
  Forwarded out;
  out.id = std::stoull(script.substr(start, comma - start));
  // The body is a JSON string literal in the script; parsing it undoes the quoting and gives the
  // text the page would see.
  out.body = nlohmann::json::parse(script.substr(comma + 2, end - comma - 2)).get<std::string>();
  return out;
}

// Stands in for the page: it notes each request and passes it to `handle`, which may reply through
// the endpoint, call `unanswered`, or do neither.
class FakePage : public McpPage {
 public:
  // What the page does with each request; by default it answers at once.
  std::function<void(McpEndpoint&, Forwarded, std::function<void()>)> handle;
  // Used without a check, like `handle`, so both must be set before the first request arrives.
  // start() sees to that.
  McpEndpoint* endpoint = nullptr;
  std::mutex mutex;
  std::vector<Forwarded> seen;

  void evaluate_in_main(const std::string& script, std::function<void()> unanswered) override {
    Forwarded request = read_script(script);
    {
      // Several requests may arrive at once, so the list needs the lock. It is released before
      // `handle` runs, so a slow handler does not hold up the recording of the next request.
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back(request);
    }
    handle(*endpoint, request, unanswered);
  }
};

// Returns the body quoted as a JSON string, so a test can see exactly which text reached the page.
void echo(McpEndpoint& endpoint, Forwarded request, std::function<void()>) {
  endpoint.reply(request.id, {McpReply::Text, "{\"echo\":" + nlohmann::json(request.body).dump() + "}"});
}

class McpEndpointTest : public ::testing::Test {
 protected:
  FakePage page;
  // Declared after the page and so destroyed before it, since the endpoint keeps calling the page
  // while it runs.
  std::unique_ptr<McpEndpoint> endpoint;

  void start(McpLimits limits = {}) {
    // A handler set before start() is kept; otherwise each request is echoed.
    if (!page.handle) page.handle = echo;
    // Port 0 asks the system for a free port, so tests can run side by side. The real number comes
    // from bound_port() once the endpoint has started.
    endpoint = std::make_unique<McpEndpoint>(McpSettings{true, 0}, page, limits);
    page.endpoint = endpoint.get();
    endpoint->start();
    ASSERT_NE(endpoint->bound_port(), 0);
  }
  std::uint16_t port() const { return endpoint->bound_port(); }
  std::string host() const { return "127.0.0.1:" + std::to_string(port()); }

  // `extra` must be whole header lines, each with its own line end, because it is pasted in just
  // before the length. The length counts bytes, not characters.
  std::string post(const std::string& path, const std::string& body, const std::string& extra = "") {
    return exchange("POST " + path + " HTTP/1.1\r\nHost: " + host() + "\r\n" + extra +
                    "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  // Reads until the server closes, which works because each answer ends its connection. An empty
  // result therefore usually means that the server closed without answering.
  std::string exchange(const std::string& request) {
    RawConnection connection(port());
    EXPECT_TRUE(connection.connected());
    connection.send_text(request);
    return connection.receive_all();
  }
};

// Spells out the whole answer, with the headers in their order, so an added or moved header fails
// the tests. An empty type or extra leaves that line out.
std::string response(int code, const char* reason, const std::string& type, const std::string& extra,
                     const std::string& body) {
  std::string out = "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\nConnection: close\r\n";
  if (!type.empty()) out += "Content-Type: " + type + "\r\n";
  if (!extra.empty()) out += extra + "\r\n";
  return out + "\r\n" + body;
}

// The two differ in the `id`, which decides what happens when the page gives no answer: a request
// gets an error, a notification only a 202.
const std::string kRequest = "{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"tools/list\"}";
const std::string kNotification = "{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}";

std::string echoed(const std::string& body) {
  return response(200, "OK", "application/json", "", "{\"echo\":" + nlohmann::json(body).dump() + "}");
}

TEST_F(McpEndpointTest, StatusesHeadersAndBodies) {
  start();
  const std::string forbidden_origin = response(403, "Forbidden", "text/plain", "", "Forbidden origin");
  const std::string forbidden_host = response(403, "Forbidden", "text/plain", "", "Forbidden host");
  struct Case {
    const char* what;
    std::string request;
    std::string expected;
  };
  // Takes all headers from the caller, unlike post(), so a row can leave out Host or send it
  // twice.
  auto post_with = [&](const std::string& path, const std::string& headers) {
    return "POST " + path + " HTTP/1.1\r\n" + headers + "Content-Length: " + std::to_string(kRequest.size()) +
           "\r\n\r\n" + kRequest;
  };
  std::string h = "Host: " + host() + "\r\n";
  std::string p = std::to_string(port());
  // Origins are judged by the host they parse to, so `localhost.evil.example` fails although it
  // starts like a permitted one, while any port will do. Host is stricter and must carry the
  // listener's own port. The row with origin null, no Host and an unknown path breaks all three
  // rules and gets the origin's answer.
  const Case cases[] = {
      {"POST /mcp", post_with("/mcp", h), echoed(kRequest)},
      {"POST /", post_with("/", h), echoed(kRequest)},
      {"the query is ignored", post_with("/mcp?x=1", h), echoed(kRequest)},
      {"GET", "GET /mcp HTTP/1.1\r\n" + h + "\r\n", response(405, "Method Not Allowed", "", "Allow: POST", "")},
      {"another path", post_with("/other", h), response(404, "Not Found", "text/plain", "", "Not found")},
      {"an outside origin", post_with("/mcp", h + "Origin: https://evil.example\r\n"), forbidden_origin},
      {"a look-alike origin", post_with("/mcp", h + "Origin: http://localhost.evil.example\r\n"), forbidden_origin},
      {"origin null", post_with("/mcp", h + "Origin: null\r\n"), forbidden_origin},
      {"an origin that does not parse", post_with("/mcp", h + "Origin: localhost\r\n"), forbidden_origin},
      {"localhost origin, any port", post_with("/mcp", h + "Origin: http://localhost:3000\r\n"), echoed(kRequest)},
      {"127.0.0.1 origin", post_with("/mcp", h + "origin: HTTPS://127.0.0.1\r\n"), echoed(kRequest)},
      {"::1 origin", post_with("/mcp", h + "Origin: http://[::1]:9\r\n"), echoed(kRequest)},
      // A rebound DNS name reaches the port with its own name as Host.
      {"a foreign host", post_with("/mcp", "Host: evil.example:" + p + "\r\n"), forbidden_host},
      {"a host without the port", post_with("/mcp", "Host: 127.0.0.1\r\n"), forbidden_host},
      {"another port", post_with("/mcp", "Host: 127.0.0.1:1\r\n"), forbidden_host},
      {"no host", post_with("/mcp", ""), forbidden_host},
      {"localhost host", post_with("/mcp", "Host: LocalHost:" + p + "\r\n"), echoed(kRequest)},
      {"[::1] host", post_with("/mcp", "Host: [::1]:" + p + "\r\n"), echoed(kRequest)},
      {"origin is checked first", post_with("/other", "Origin: null\r\n"), forbidden_origin},
      {"a later header replaces an earlier one",
       post_with("/mcp", "Host: evil.example\r\n" + h), echoed(kRequest)},
      {"bytes past the length are ignored", post_with("/mcp", h) + "trailing", echoed(kRequest)},
      {"no length reads no body",
       "POST /mcp HTTP/1.1\r\n" + h + "\r\n" + kRequest, echoed("")},
      {"an unreadable length counts as 0",
       "POST /mcp HTTP/1.1\r\n" + h + "Content-Length: ten\r\n\r\n" + kRequest, echoed("")},
  };
  for (const Case& c : cases) EXPECT_EQ(exchange(c.request), c.expected) << c.what;
}

TEST_F(McpEndpointTest, BodiesReachThePageAsUtf8Text) {
  start();
  // CE B1 is a valid α and stays; the lone FF is replaced by U+FFFD. The length sent still counts
  // the original bytes.
  std::string body = "{\"a\":\"\xce\xb1\xff\"}";
  EXPECT_EQ(post("/mcp", body), echoed("{\"a\":\"\xce\xb1\xef\xbf\xbd\"}"));
  // A body sent in pieces after the head is waited for.
  RawConnection connection(port());
  // The length announces the whole body, but only five bytes of it follow. The pause gives the
  // server time to read these before the rest arrives.
  connection.send_text("POST /mcp HTTP/1.1\r\nHost: " + host() + "\r\nContent-Length: " +
                       std::to_string(kRequest.size()) + "\r\n\r\n" + kRequest.substr(0, 5));
  std::this_thread::sleep_for(50ms);
  connection.send_text(kRequest.substr(5));
  EXPECT_EQ(connection.receive_all(), echoed(kRequest));
}

TEST_F(McpEndpointTest, PageAnswers) {
  start();
  // Gives the three ways a request can end without text. Nothing is a plain 202; Missing and
  // `unanswered` both turn into the not-ready error.
  page.handle = [](McpEndpoint& endpoint, Forwarded request, std::function<void()> unanswered) {
    if (request.body == "nothing") return endpoint.reply(request.id, {McpReply::Nothing, {}});
    if (request.body.find("missing") != std::string::npos) return endpoint.reply(request.id, {McpReply::Missing, {}});
    unanswered();  // no main window, or the evaluation failed
  };
  // The error carries the id of the request it answers, in its original type: 7 stays a number
  // here, and `s` stays a string below.
  std::string not_ready =
      "{\"error\":{\"code\":-32000,\"message\":\"Tessary is not ready (its window is loading, or closed); "
      "try again in a moment.\"},\"id\":7,\"jsonrpc\":\"2.0\"}";
  EXPECT_EQ(post("/mcp", "nothing"), response(202, "Accepted", "", "", ""));
  EXPECT_EQ(post("/mcp", kRequest), response(200, "OK", "application/json", "", not_ready));
  EXPECT_EQ(post("/mcp", "{\"id\":\"s\",\"missing\":1}"),
            response(200, "OK", "application/json", "",
                     "{\"error\":{\"code\":-32000,\"message\":\"" + std::string(kMcpNotReady) +
                         "\"},\"id\":\"s\",\"jsonrpc\":\"2.0\"}"));
  // No id, a null id and a body that is not JSON all leave no request to address an error to, so
  // each gets the empty 202.
  EXPECT_EQ(post("/mcp", kNotification), response(202, "Accepted", "", "", ""));
  EXPECT_EQ(post("/mcp", "{\"id\":null}"), response(202, "Accepted", "", "", ""));
  EXPECT_EQ(post("/mcp", "not json"), response(202, "Accepted", "", "", ""));
}

TEST_F(McpEndpointTest, APageThatNeverAnswersGetsTheNotReadyErrorAndItsLateReplyIsIgnored) {
  // Neither replies nor reports failure, so only the time limit can end the request.
  page.handle = [](McpEndpoint&, Forwarded, std::function<void()>) {};
  McpLimits limits;
  limits.reply = 200ms;
  start(limits);
  std::string answer = post("/mcp", kRequest);
  EXPECT_NE(answer.find("\"code\":-32000"), std::string::npos) << answer;
  EXPECT_NE(answer.find("\"id\":7"), std::string::npos) << answer;
  // The id has expired by now. If the late text were kept, the next request could receive it.
  endpoint->reply(page.seen.at(0).id, {McpReply::Text, "late"});
  // The next request takes a new id and is answered on its own.
  page.handle = echo;
  EXPECT_EQ(post("/mcp", kRequest), echoed(kRequest));
  EXPECT_GT(page.seen.at(1).id, page.seen.at(0).id);
}

TEST_F(McpEndpointTest, SimultaneousRequestsGetTheirOwnAnswers) {
  // The page holds the first request until the second arrives, then answers
  // them in the opposite order.
  std::mutex mutex;
  std::condition_variable both;
  std::vector<Forwarded> held;
  // The first call returns without a reply and leaves its request waiting; the second call then
  // answers both, newest first. Answers handed out in order of arrival would be swapped, so only
  // matching by id passes.
  page.handle = [&](McpEndpoint& endpoint, Forwarded request, std::function<void()>) {
    std::lock_guard<std::mutex> lock(mutex);
    held.push_back(request);
    if (held.size() < 2) return;
    for (auto it = held.rbegin(); it != held.rend(); ++it) echo(endpoint, *it, nullptr);
  };
  start();
  std::string first, second;
  std::thread a([&] { first = post("/mcp", "{\"id\":1}"); });
  std::thread b([&] { second = post("/mcp", "{\"id\":2}"); });
  a.join();
  b.join();
  EXPECT_EQ(first, echoed("{\"id\":1}"));
  EXPECT_EQ(second, echoed("{\"id\":2}"));
  ASSERT_EQ(page.seen.size(), 2u);
  EXPECT_NE(page.seen[0].id, page.seen[1].id);
}

TEST_F(McpEndpointTest, SizeLimitsCloseWithoutAnAnswer) {
  start();
  std::string head = "POST /mcp HTTP/1.1\r\nHost: " + host() + "\r\n";
  // A length above 8 MiB is not read at all.
  EXPECT_EQ(exchange(head + "Content-Length: 8388609\r\n\r\n{}"), "");
  // Too large for 64 bits. It has to count as over the limit, not as unreadable, since an
  // unreadable length such as `ten` counts as 0 and would be answered.
  EXPECT_EQ(exchange(head + "Content-Length: 99999999999999999999999\r\n\r\n{}"), "");
  // A head that has not ended after 8 MiB.
  RawConnection endless(port());
  // Nine pieces of 1 MiB go past the 8 MiB limit without ever ending the head. The loop stops
  // early if the server closes first, as sending then fails.
  std::string filler(1 << 20, 'a');
  for (int i = 0; i < 9 && endless.send_text(filler); ++i) {
  }
  EXPECT_EQ(endless.receive_all(), "");
  // A body of exactly 8 MiB is read whole.
  std::string body(8388608, 'b');
  std::string answer = exchange(head + "Content-Length: 8388608\r\n\r\n" + body);
  // Only the status line is compared here, as the answer repeats the whole body; the size the page
  // received is checked next.
  EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK");
  EXPECT_EQ(page.seen.back().body.size(), 8388608u);
}

TEST_F(McpEndpointTest, SlowSendersAreCutOffAtTheTimeLimit) {
  McpLimits limits;
  // Shortened for the test. It has to be well above the 50 ms between the bytes sent below.
  limits.receive = 300ms;
  start(limits);
  // A head that never ends, and one that arrives a byte at a time: the
  // limit is on the whole request, not on each read.
  RawConnection silent(port());
  silent.send_text("POST /mcp HTTP/1.1\r\n");
  EXPECT_TRUE(silent.closed_within(5000ms));

  RawConnection dribbling(port());
  bool cut = false;
  for (int i = 0; i < 100 && !cut; ++i) {
    // Waiting for the close doubles as the pause between bytes. Each byte comes well within 300
    // ms, so a limit that started again at each read would not end this connection. A hundred
    // rounds of 50 ms allow about five seconds.
    cut = !dribbling.send_text("x") || dribbling.closed_within(50ms);
  }
  EXPECT_TRUE(cut);
  // Neither request was complete, so nothing may have reached the page.
  EXPECT_TRUE(page.seen.empty());
}

TEST_F(McpEndpointTest, AtMost32ConnectionsAtOnce) {
  start();
  std::vector<std::unique_ptr<RawConnection>> held;
  // These connections send nothing; being open is enough to take up a place.
  for (int i = 0; i < 32; ++i) {
    held.push_back(std::make_unique<RawConnection>(port()));
    ASSERT_TRUE(held.back()->connected());
  }
  // Wait until the listener has taken all 32 (none is closed).
  std::this_thread::sleep_for(200ms);
  // A limit of zero asks for the state at this moment and does not wait.
  for (auto& connection : held) EXPECT_FALSE(connection->closed_within(0ms));
  RawConnection one_more(port());
  // The system completes a connection before the listener takes it, so the 33rd may well connect;
  // what counts is that it is then closed.
  EXPECT_TRUE(one_more.closed_within(2000ms));
  held.clear();
  // Once they are gone, requests are served again.
  std::string answer;
  // The server notices the closed connections in its own time, and until then a request may come
  // back empty, so it is tried again up to 50 times.
  for (int i = 0; i < 50 && answer.empty(); ++i) {
    std::this_thread::sleep_for(20ms);
    answer = post("/mcp", kRequest);
  }
  EXPECT_EQ(answer, echoed(kRequest));
}

TEST_F(McpEndpointTest, RestartStopsTheOldListener) {
  start();
  // Read before the restart, as port() reports the current listener afterwards.
  std::uint16_t old_port = port();
  endpoint->set_settings({false, 0});
  // Starting again puts the new settings to work. With `enabled` false that means ending the old
  // listener and opening none.
  endpoint->start();
  EXPECT_EQ(endpoint->settings_answer().dump(),
            "{\"enabled\":false,\"error\":null,\"listening\":false,\"port\":0}");
  RawConnection refused(old_port);
  EXPECT_FALSE(refused.connected());
}

TEST(McpEndpointStart, PortInUse) {
  // Needs neither a handler nor an endpoint, because no request is sent in this test.
  FakePage page;
  McpEndpoint first(McpSettings{true, 0}, page);
  first.start();
  std::uint16_t taken = first.bound_port();
  // Asks for the port the first endpoint still holds. start() returns as usual, and the failure
  // shows only in the settings answer.
  McpEndpoint second(McpSettings{true, taken}, page);
  second.start();
  nlohmann::json answer = second.settings_answer();
  EXPECT_EQ(answer["listening"], false);
  EXPECT_EQ(answer["error"], "Η θύρα " + std::to_string(taken) + " χρησιμοποιείται ήδη (από άλλη εφαρμογή;)");
}

}  // namespace
}  // namespace tessary
