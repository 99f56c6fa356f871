#include "framework/qt/display_loss.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <QGuiApplication>
#include <atomic>
#include <cstring>
#include <optional>

namespace tv::qt {

namespace {

char g_line[512];
std::size_t g_lineLength = 0;
// The local display's sockets (the file and the abstract one), when DISPLAY names one.
std::optional<sockaddr_un> g_socketFile, g_abstractSocket;
socklen_t g_abstractLength = 0;
struct sigaction g_previous[2];
constexpr int kFaults[2] = {SIGSEGV, SIGBUS};
std::atomic_flag g_ending = ATOMIC_FLAG_INIT;
QtMessageHandler g_standard = nullptr;

[[noreturn]] void endForLostDisplay() {
  // Only the first thread to notice speaks; any other waits for the end.
  if (g_ending.test_and_set()) {
    for (;;) pause();
  }
  if (g_lineLength > 0 && write(STDERR_FILENO, g_line, g_lineLength) < 0) _exit(1);
  // Not exit(): the teardown of Qt's statics would race the threads still at work.
  _exit(1);
}

// Async-signal-safe: a connection attempt to each socket the local display would listen on.
bool answers(const sockaddr_un& address, socklen_t length) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // nothing learnt: assume it is there
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  close(fd);
  return ok;
}

bool displayGone() {
  if (!g_socketFile) return false;
  if (answers(*g_socketFile, sizeof(sockaddr_un))) return false;
  return !answers(*g_abstractSocket, g_abstractLength);
}

void restorePrevious(int sig) {
  for (int i = 0; i < 2; ++i)
    if (kFaults[i] == sig) sigaction(sig, &g_previous[i], nullptr);
}

void onFault(int sig, siginfo_t* info, void*) {
  // Sent from outside (kill, raise, sigqueue: a code of 0 or below), not raised by a fault:
  // nothing would repeat it on return, so the handler before this one takes it at once.
  if (info && info->si_code <= 0) {
    restorePrevious(sig);
    raise(sig);
    return;
  }
  // A server that is being killed drops its clients a moment before its listening sockets:
  // a display that still answers is asked again for a fifth of a second.
  for (int i = 0; i < 20; ++i) {
    if (displayGone()) endForLostDisplay();
    const timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
  // A crash of its own: the handler before this one (the default, or a sanitizer's) takes
  // the fault, which repeats as this returns.
  restorePrevious(sig);
}

// ":N", ":N.S" or "unix:N": a display on this machine, served on /tmp/.X11-unix/XN.
void findLocalSockets(const char* display) {
  if (!display) return;
  const char* colon = std::strrchr(display, ':');
  if (!colon) return;
  const std::size_t host = static_cast<std::size_t>(colon - display);
  if (host != 0 && !(host == 4 && std::strncmp(display, "unix", 4) == 0)) return;
  std::string number;
  for (const char* c = colon + 1; *c >= '0' && *c <= '9'; ++c) number += *c;
  if (number.empty()) return;
  const std::string path = "/tmp/.X11-unix/X" + number;
  sockaddr_un file{};
  file.sun_family = AF_UNIX;
  if (path.size() + 2 > sizeof(file.sun_path)) return;
  std::memcpy(file.sun_path, path.c_str(), path.size() + 1);
  sockaddr_un abstract{};
  abstract.sun_family = AF_UNIX;
  std::memcpy(abstract.sun_path + 1, path.c_str(), path.size());
  g_socketFile = file;
  g_abstractSocket = abstract;
  g_abstractLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
}

bool connectionBroken() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return false;
  // The library the platform plugin has loaded; the program itself does not link it.
  static auto hasError = [] {
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    return xcb ? reinterpret_cast<int (*)(void*)>(dlsym(xcb, "xcb_connection_has_error")) : nullptr;
  }();
  return hasError && hasError(x11->connection()) != 0;
}

void watch(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  endIfDisplayLost(message);
  if (g_standard) g_standard(type, context, message);
}

int onIoError(void*) { endForLostDisplay(); }

// Xlib's own handler of a broken connection prints two lines and exits; the platform installs
// one that tells Qt's message handler first, but only once the display is open, and the
// connection can break while Xlib opens it. The handler is the process's, set before the
// platform loads Xlib (here, where Qt will use X11: it loads the same library a moment later).
void handleXlibIoErrors(const char* display) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!display || !*display || (!platform.isEmpty() && !platform.startsWith("xcb"))) return;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
  if (!x11) return;
  using Handler = int (*)(void*);
  if (auto set = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetIOErrorHandler"))) set(onIoError);
}

}  // namespace

void watchForLostDisplay(const std::string& program) {
  const char* display = std::getenv("DISPLAY");
  const int n = std::snprintf(g_line, sizeof g_line, "%s: lost the connection to the display \"%s\"\n",
                              program.c_str(), display ? display : "");
  g_lineLength = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof g_line - 1);
  findLocalSockets(display);
  handleXlibIoErrors(display);
  // A request written to a display that has just gone would end the process on SIGPIPE,
  // without a word; ignored, the write fails and the connection reports its loss.
  struct sigaction pipe {};
  if (sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL) {
    pipe.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &pipe, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_NODEFER | SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) sigaction(kFaults[i], &action, &g_previous[i]);
}


void endIfDisplayLost(const QString& message) {
  // Qt's words when Xlib or its event reader finds the connection gone; Xlib would then print
  // its own lines and exit.
  if (message.startsWith(QLatin1String("The X11 connection broke"))) endForLostDisplay();
  // Requests failing on the way there come first: shared memory for a window in the platform's
  // own category, a window icon refused for a request length of 0 in the default one. Whatever
  // Qt says once the connection has failed, the display is gone.
  if (connectionBroken()) endForLostDisplay();
}

void watchMessagesForLostDisplay() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  g_standard = qInstallMessageHandler(watch);
}

}  // namespace tv::qt
