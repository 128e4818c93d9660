/*
 * Runs a program as a child process in a folder of its own and brings back what it left: exit code
 * or signal, output, error text and the files of RESULT. run() redirects the standard streams to
 * files, or output to a pipe closed after a set number of bytes; runOnTerminal() gives the child a
 * pseudo-terminal and can signal it at its prompt. Both go through prepareFolder(), fork,
 * startProgram(), waitFor() and collect() in that order, as the files are complete only once the
 * child is gone. The text helpers build inputs and take outputs apart.
 */
#include "tests/acceptance.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/numfmt.h"

namespace fs = std::filesystem;

namespace acceptance {

// A file that cannot be opened reads as an empty string, which collect() relies on when there is
// no .stdout.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {

void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

// mkdtemp writes the final name over the XXXXXX in place, so `name` must end in them and the
// changed pattern is what is returned.
std::string mkdtempUnder(const fs::path& parent, const char* name) {
  std::string pattern = (parent / name).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// The folder under which one test process makes its run folders, removed
// with all of them when the process that made it ends (not a forked child:
// a death test's child must not take its parent's folders away).
class RunFolders {
 public:
  const std::string& root() {
    if (root_.empty()) {
      root_ = mkdtempUnder(fs::temp_directory_path(), "kelvorin-XXXXXX");
      // A forked child inherits root_ and owner_ but has another pid, which is how the destructor
      // tells the two apart.
      owner_ = ::getpid();
      // An unprivileged run must reach its own folder inside.
      fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    return root_;
  }
  ~RunFolders() {
    if (root_.empty() || ::getpid() != owner_) return;
    // The error_code form keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  std::string root_;
  pid_t owner_ = 0;
};

RunFolders runFolders;

std::string makeTempDir() { return mkdtempUnder(runFolders.root(), "run-XXXXXX"); }

}  // namespace

std::string exampleFilters() { return readFile(std::string(KELVORIN_EXAMPLES) + "/filters.txt"); }

std::string waveSignalFile(int length) {
  std::string s = std::to_string(length) + "\r\n";
  for (int i = 1; i <= length; ++i) {
    const double x = i % 50 == 0 ? 4.0 : (i % 7) * 0.25 - 0.5;
    s += platform::fmtFixed(i, 12, 5) + " " + platform::fmtFixed(x, 12, 5) + "\r\n";
  }
  return s;
}

// Replaces the lines from Med5 up to the END----- line, which stays. `list` must bring its own
// line ends, and both marks must be in the example file: npos + 1 would wrap to 0.
std::string withFilterList(const std::string& list) {
  const std::string full = exampleFilters();
  const auto start = full.find("\nMed5") + 1;
  const auto end = full.find("\nEND-----") + 1;
  return full.substr(0, start) + list + full.substr(end);
}

// Keeps the CR LF of each line: "a\r\nb\r\nc" with n = 2 moves `at` to 3, then 6, and gives
// "a\r\nb\r\n". With fewer than n line ends `at` is npos and the whole text comes back.
std::string firstLines(const std::string& text, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n && at != std::string::npos; ++i) {
    at = text.find("\r\n", at);
    if (at != std::string::npos) at += 2;
  }
  return text.substr(0, at);
}

// Only CR LF ends a line, and an unended rest is dropped: "a\r\n\r\nb" gives "a" and "".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// Skips the header line and puts an empty entry at index 0, so that value i stands at index i: a
// header and 3 lines give 4 entries. Each value is what follows the first 13 characters; a shorter
// line makes substr throw.
std::vector<std::string> dumpValues(const std::string& dump) {
  std::vector<std::string> out{""};
  const auto all = lines(dump);
  for (std::size_t i = 1; i < all.size(); ++i) out.push_back(all[i].substr(13));
  return out;
}

namespace {

// CTest runs the tests labelled unit with KELVORIN_NO_PROGRAMS set: one
// that runs a program there lacks its entry in tests/CMakeLists.txt and
// would slow the quick run down unseen.
void refuseUnderUnitLabel() {
  if (std::getenv("KELVORIN_NO_PROGRAMS") != nullptr)
    throw std::logic_error(
        "this test runs a program but is labelled unit: list it in ACCEPTANCE_TESTS of "
        "tests/CMakeLists.txt");
}

// The folder of a run with filters.txt, RESULT/, the extra files and the
// piped input; handed over to "nobody" for an unprivileged run as root.
std::string prepareFolder(const SETUP& setup) {
  refuseUnderUnitLabel();
  // A given folder is used again as it stands, so a second run finds the files of the first.
  const std::string dir = setup.dir.empty() ? makeTempDir() : setup.dir;
  const fs::path d(dir);
  if (setup.filters) writeFile(d / "filters.txt", *setup.filters);
  if (setup.resultFolder) fs::create_directories(d / "RESULT");
  for (const auto& [name, content] : setup.extraFiles) writeFile(d / name, content);
  writeFile(d / ".stdin", setup.input);
  if (setup.unprivileged && ::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody != nullptr) {
      fs::permissions(d, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
      if (::chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) throw std::runtime_error("chown");
      for (const auto& e : fs::recursive_directory_iterator(d))
        if (::lchown(e.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
          throw std::runtime_error("chown");
    }
  }
  // Modes come last, since a file or folder made read-only could refuse the writes above.
  for (const auto& [name, mode] : setup.modes)
    if (::chmod((d / name).c_str(), mode) != 0) throw std::runtime_error("chmod " + name);
  return dir;
}

// In the child, after its standard streams are set: limits, user, program.
[[noreturn]] void startProgram(const std::string& program, const SETUP& setup) {
  // The sanitizers must leave floating-point faults to the program's own
  // handler, which turns them into run-time errors.
  ::setenv("ASAN_OPTIONS", "handle_sigfpe=0:allow_user_segv_handler=1", 1);
  if (setup.memoryLimitBytes > 0) {
    const rlimit limit{static_cast<rlim_t>(setup.memoryLimitBytes),
                       static_cast<rlim_t>(setup.memoryLimitBytes)};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
  }
  // The limit holds for every regular file the child writes, .stderr included. Exit code 126
  // stands for a limit that could not be set, 127 for a failed start.
  if (setup.fileSizeLimitBytes > 0) {
    const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimitBytes),
                       static_cast<rlim_t>(setup.fileSizeLimitBytes)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  if (setup.unprivileged && ::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    // Groups go before the user: after setuid the process no longer has the right to change them.
    if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0)
      ::_exit(127);
  }
  // The child has already changed to the run folder, so a relative program path is looked up from
  // there.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : setup.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

// Waits for the child until the deadline, then kills it; sends it
// `stopSignal` at `stopAt` when that comes first.
void waitFor(pid_t pid, int timeoutSeconds, RUN& r,
             std::optional<std::chrono::steady_clock::time_point> stopAt = std::nullopt,
             int stopSignal = SIGTERM) {
  // Counted from this call, not from the child's start.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    if (stopAt && std::chrono::steady_clock::now() >= *stopAt) {
      ::kill(pid, stopSignal);
      // Cleared so that the signal goes out once; the poll interval then goes from 1 ms back to 5.
      stopAt.reset();
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      r.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(stopAt ? 1 : 5));
  }
  // exitCode and signal stay untouched here, so the SIGKILL sent above is not taken for the
  // program's own end.
  if (r.timedOut) return;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
}

void collect(const SETUP& setup, RUN& r) {
  const fs::path dir(r.dir);
  // Output from a pipe or terminal is already in r.out; otherwise it lies in .stdout.
  if (r.out.empty()) r.out = readFile((dir / ".stdout").string());
  r.err = readFile((dir / ".stderr").string());
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "RESULT" && name != "filters.txt" && name != ".stdin" && name != ".stdout" &&
        name != ".stderr" && setup.extraFiles.count(name) == 0)
      r.outside.push_back(name);
  }
  if (fs::is_directory(dir / "RESULT")) {
    for (const auto& e : fs::directory_iterator(dir / "RESULT"))
      r.files[e.path().filename().string()] = setup.readResults ? readFile(e.path().string()) : "";
  }
}

// Reads up to `limit` bytes of `fd` into `text`, then closes it.
void readAndClose(int fd, long limit, std::string& text) {
  char buf[4096];
  while (static_cast<long>(text.size()) < limit) {
    // Never asks for more than is left: with a limit of 5000, a full first read of 4096 is
    // followed by one of at most 904.
    const ssize_t want = std::min<long>(sizeof buf, limit - static_cast<long>(text.size()));
    const ssize_t n = ::read(fd, buf, static_cast<std::size_t>(want));
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
}

}  // namespace

bool canRunUnprivileged() { return ::geteuid() != 0 || ::getpwnam("nobody") != nullptr; }

RUN run(const std::string& program, const SETUP& setup) {
  RUN r;
  r.dir = prepareFolder(setup);
  const auto started = std::chrono::steady_clock::now();
  int pipeFds[2] = {-1, -1};
  if (setup.stdoutLimit >= 0 && ::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Failures in the child leave through _exit, which runs no destructors and does not flush
    // buffers copied from the parent.
    if (::chdir(r.dir.c_str()) != 0) ::_exit(127);
    const int in = ::open(".stdin", O_RDONLY);
    const int out = setup.stdoutLimit >= 0 ? pipeFds[1]
                                           : ::open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // With its own copy of the read end open, the child would not notice that the parent has
    // stopped reading.
    if (pipeFds[0] >= 0) ::close(pipeFds[0]);
    startProgram(program, setup);
  }
  // The parent gives up its write end first; otherwise read would not see the end of the output
  // when the child exits.
  if (setup.stdoutLimit >= 0) {
    ::close(pipeFds[1]);
    readAndClose(pipeFds[0], setup.stdoutLimit, r.out);
  }
  std::optional<std::chrono::steady_clock::time_point> stopAt;
  if (setup.stopAfterMs > 0) stopAt = started + std::chrono::milliseconds(setup.stopAfterMs);
  waitFor(pid, setup.timeoutSeconds, r, stopAt, setup.stopSignal);
  collect(setup, r);
  return r;
}

RUN runOnTerminal(const std::string& program, const SETUP& setup, const std::string& prompt,
                  int signal, bool atKey) {
  RUN r;
  r.dir = prepareFolder(setup);
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
    throw std::runtime_error("no pseudo-terminal");
  const std::string slaveName = ::ptsname(master);
  // Held open by the parent so that the terminal and its settings can still be queried after the
  // child has closed its side.
  const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    // Has to follow setsid: only a session leader without a terminal gets one by opening it, hence
    // no O_NOCTTY here.
    const int tty = ::open(slaveName.c_str(), O_RDWR);  // the controlling terminal
    if (::chdir(r.dir.c_str()) != 0) ::_exit(127);
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(tty, 0);
    ::dup2(tty, 1);
    ::dup2(err, 2);
    ::close(master);
    ::close(slave);
    startProgram(program, setup);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setup.timeoutSeconds);
  auto readScreen = [&](int waitMs) {
    pollfd p{master, POLLIN, 0};
    char buf[4096];
    while (::poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN)) {
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      r.out.append(buf, static_cast<std::size_t>(n));
      // Waits for the first piece only, then drains what is already there.
      waitMs = 0;
    }
  };
  auto rawNow = [&] {
    termios t{};
    return ::tcgetattr(slave, &t) == 0 && (t.c_lflag & ICANON) == 0;
  };
  if (::write(master, setup.input.data(), setup.input.size()) < 0)
    throw std::runtime_error("cannot type");
  // WNOWAIT leaves the ended child unreaped, so waitFor() can still fetch its status and the kill
  // below cannot reach another process under the same pid.
  auto ended = [&] {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
  };
  // With atKey the prompt is not enough: the terminal must also have left line mode, when the
  // program reads single keys.
  while (std::chrono::steady_clock::now() < deadline && !ended() &&
         (r.out.find(prompt) == std::string::npos || (atKey && !rawNow())))
    readScreen(10);
  if (signal != 0) ::kill(pid, signal);
  // A program that goes on writing must not stall on a full terminal.
  while (std::chrono::steady_clock::now() < deadline && !ended()) readScreen(10);
  waitFor(pid, setup.timeoutSeconds, r);
  readScreen(50);
  termios after{};
  // Both echo and line mode must be back on, whichever way the program ended.
  r.terminalRestored = ::tcgetattr(slave, &after) == 0 && (after.c_lflag & ECHO) != 0 &&
                       (after.c_lflag & ICANON) != 0;
  ::close(slave);
  ::close(master);
  collect(setup, r);
  return r;
}

}  // namespace acceptance
