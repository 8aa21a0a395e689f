#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>
#include <poll.h>

#include <cctype>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Address.h"
#include "platform/Log.h"
#include "platform/UrlEncoding.h"

namespace platform {

namespace {

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isHttps(const std::string& url) {
  constexpr std::string_view SCHEME = "https:";
  if (url.size() < SCHEME.size()) return false;
  for (std::size_t i = 0; i < SCHEME.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != SCHEME[i]) return false;
  }
  return true;
}

struct Transfer {
  std::uint64_t id = 0;
  std::unique_ptr<CURL, EasyCleanup> easy;
  bool begun = false;
  bool inMulti = false;
  bool post = false;
  CurlHttpClient::Options options;  // as they were when the request was made
  std::string caFile;
  std::string url;
  std::string body;
  std::size_t maxBytes = 0;
  bool overCap = false;
  // Set when the transfer could not even start; delivered from the same step.
  std::string startError;
  HttpClient::Callback done;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* userData) {
  auto* transfer = static_cast<Transfer*>(userData);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->overCap = true;
    return 0;  // makes libcurl stop with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

}  // namespace

// What the client's requests share with their handles, which may outlive it. libcurl is
// driven by its socket interface: it names the sockets to watch and the time by which
// it wants to be called, the loop sleeps until one of them comes, and only then is
// libcurl called again.
struct CurlHttpClient::Shared : std::enable_shared_from_this<CurlHttpClient::Shared> {
  explicit Shared(MainLoop& loop) : loop(loop) {
    initialiseCurlOnce();
    multi.reset(curl_multi_init());
    if (!multi) {
      logError("http: libcurl cannot make its multi handle");
      return;
    }
    curl_multi_setopt(multi.get(), CURLMOPT_SOCKETFUNCTION, &Shared::onSocket);
    curl_multi_setopt(multi.get(), CURLMOPT_SOCKETDATA, static_cast<void*>(this));
    curl_multi_setopt(multi.get(), CURLMOPT_TIMERFUNCTION, &Shared::onTimer);
    curl_multi_setopt(multi.get(), CURLMOPT_TIMERDATA, static_cast<void*>(this));
  }

  ~Shared() {
    for (auto& [id, transfer] : transfers) release(*transfer);
    // Closing cached connections must not call back into members already gone.
    if (multi) {
      curl_multi_setopt(multi.get(), CURLMOPT_SOCKETFUNCTION, nullptr);
      curl_multi_setopt(multi.get(), CURLMOPT_TIMERFUNCTION, nullptr);
    }
    multi.reset();
  }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  MainLoop& loop;
  std::unique_ptr<CURLM, MultiCleanup> multi;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
  std::uint64_t nextId = 1;
  std::map<curl_socket_t, Subscription> sockets;  // what libcurl asked to be watched
  Timer timeout;                                  // when libcurl asked to be called

  static int onSocket(CURL*, curl_socket_t socket, int what, void* data, void*) {
    auto* shared = static_cast<Shared*>(data);
    if (what == CURL_POLL_REMOVE) {
      shared->sockets.erase(socket);
      return 0;
    }
    short events = 0;
    if (what & CURL_POLL_IN) events |= POLLIN;
    if (what & CURL_POLL_OUT) events |= POLLOUT;
    shared->sockets[socket] =
        shared->loop.watch(socket, events, [weak = shared->weak_from_this(), socket](short revents) {
          int flags = 0;
          if (revents & (POLLIN | POLLHUP)) flags |= CURL_CSELECT_IN;
          if (revents & POLLOUT) flags |= CURL_CSELECT_OUT;
          if (revents & (POLLERR | POLLNVAL)) flags |= CURL_CSELECT_ERR;
          if (auto self = weak.lock()) self->act(socket, flags);
        });
    return 0;
  }

  static int onTimer(CURLM*, long timeoutMs, void* data) {
    auto* shared = static_cast<Shared*>(data);
    if (timeoutMs < 0) {
      shared->timeout.cancel();
    } else {
      shared->timeout = shared->loop.timers().once(timeoutMs, [weak = shared->weak_from_this()] {
        if (auto self = weak.lock()) self->act(CURL_SOCKET_TIMEOUT, 0);
      });
    }
    return 0;
  }

  // Lets libcurl handle a ready socket (or its timeout), then delivers what ended.
  void act(curl_socket_t socket, int flags) {
    int running = 0;
    curl_multi_socket_action(multi.get(), socket, flags, &running);
    deliverEnded();
  }

  void deliverEnded();

  // Hands the transfer to libcurl, or sets why it cannot start.
  void begin(Transfer& transfer) {
    transfer.begun = true;
    transfer.easy.reset(curl_easy_init());
    CURL* easy = transfer.easy.get();
    const CurlHttpClient::Options& options = transfer.options;

    bool ok = easy != nullptr && multi != nullptr;
    auto set = [&](CURLoption option, auto value) {
      if (ok && curl_easy_setopt(easy, option, value) != CURLE_OK) ok = false;
    };
    set(CURLOPT_URL, transfer.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    set(CURLOPT_WRITEFUNCTION, &collectBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorText);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // A request made over https is never followed down to plain http.
    set(CURLOPT_REDIR_PROTOCOLS_STR, isHttps(transfer.url) ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!transfer.caFile.empty()) set(CURLOPT_CAINFO, transfer.caFile.c_str());
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutMs));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxReplyBytes));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, options.userAgent.c_str());
    if (transfer.post) {
      set(CURLOPT_POST, 1L);
      set(CURLOPT_POSTFIELDS, "");
      set(CURLOPT_POSTFIELDSIZE, 0L);
    } else {
      set(CURLOPT_HTTPGET, 1L);
    }
    if (ok && curl_multi_add_handle(multi.get(), easy) == CURLM_OK) {
      transfer.inMulti = true;
    } else {
      transfer.startError = "cannot start the request";
      logError("http: ", Address::forLog(transfer.url), ": ", transfer.startError);
    }
  }

  void release(Transfer& transfer) {
    if (transfer.inMulti) curl_multi_remove_handle(multi.get(), transfer.easy.get());
    transfer.inMulti = false;
  }

  void cancel(std::uint64_t id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    release(*it->second);
    transfers.erase(it);
  }
};

namespace {

class CurlRequest final : public HttpRequest {
 public:
  CurlRequest(std::weak_ptr<CurlHttpClient::Shared> shared, std::uint64_t id)
      : shared_(std::move(shared)), id_(id) {}
  ~CurlRequest() override {
    if (auto shared = shared_.lock()) shared->cancel(id_);
  }
  bool finished() const override {
    auto shared = shared_.lock();
    return !shared || shared->transfers.count(id_) == 0;
  }

 private:
  std::weak_ptr<CurlHttpClient::Shared> shared_;
  std::uint64_t id_;
};

HttpReply replyOf(Transfer& transfer, CURLcode code) {
  HttpReply reply;
  if (!transfer.startError.empty()) {
    reply.error = transfer.startError;
  } else if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    reply.error = "reply larger than " + std::to_string(transfer.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    reply.error = curl_easy_strerror(code);
    if (transfer.errorText[0]) reply.error += std::string(": ") + transfer.errorText;
  } else {
    long status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    reply.body = std::move(transfer.body);
  }
  return reply;
}

}  // namespace

CurlHttpClient::CurlHttpClient(MainLoop& loop) : CurlHttpClient(loop, Options{}) {}

CurlHttpClient::CurlHttpClient(MainLoop& loop, Options options)
    : loop_(loop), options_(std::move(options)), shared_(std::make_shared<Shared>(loop)) {
  step_ = loop_.addStep(MainLoop::Phase::Network, [this] { return drive(); });
}

CurlHttpClient::~CurlHttpClient() = default;

std::size_t CurlHttpClient::inFlight() const {
  return shared_->transfers.size();
}

std::unique_ptr<HttpRequest> CurlHttpClient::get(const std::string& url, const QueryParams& query,
                                                 Callback done) {
  return start(withQuery(url, query), false, std::move(done));
}

std::unique_ptr<HttpRequest> CurlHttpClient::postForm(const std::string& url, Callback done) {
  return start(url, true, std::move(done));
}

std::unique_ptr<HttpRequest> CurlHttpClient::start(const std::string& url, bool post, Callback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = shared_->nextId++;
  transfer->url = url;
  transfer->post = post;
  transfer->options = options_;
  transfer->caFile = caFile_;
  transfer->maxBytes = options_.maxReplyBytes;
  transfer->done = std::move(done);
  const std::uint64_t id = transfer->id;
  shared_->transfers.emplace(id, std::move(transfer));
  // The loop may be resting; the transfer wants its first step now.
  loop_.wake();
  return std::make_unique<CurlRequest>(shared_, id);
}

bool CurlHttpClient::drive() {
  std::shared_ptr<Shared> shared = shared_;
  // Requests begin here rather than in the call that made them, so a callback never runs
  // inside the call that started its request, even when the request cannot start.
  bool begun = false;
  for (auto& [id, transfer] : shared->transfers) {
    if (transfer->begun) continue;
    shared->begin(*transfer);
    begun = true;
  }
  if (begun) shared->deliverEnded();
  // Transfers under way wait on their sockets and libcurl's timer, not on frames.
  return false;
}

// Both callers (act and the client's step) hold a reference, so a callback may destroy
// the client.
void CurlHttpClient::Shared::deliverEnded() {
  std::vector<std::pair<std::uint64_t, CURLcode>> ended;
  if (multi) {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      void* owner = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
      ended.emplace_back(static_cast<Transfer*>(owner)->id, message->data.result);
    }
  }
  for (const auto& [id, transfer] : transfers) {
    if (!transfer->startError.empty()) ended.emplace_back(id, CURLE_FAILED_INIT);
  }

  for (const auto& [id, code] : ended) {
    // An earlier callback may have cancelled this one.
    auto it = transfers.find(id);
    if (it == transfers.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers.erase(it);
    release(*transfer);
    const HttpReply reply = replyOf(*transfer, code);
    if (!reply.transportOk()) logWarning("http: ", Address::forLog(transfer->url), ": ", reply.error);
    if (transfer->done) transfer->done(reply);
  }
}

}  // namespace platform
