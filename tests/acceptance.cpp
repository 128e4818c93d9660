#include "tests/acceptance.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace acceptance {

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

std::string makeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "kelvorin-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

std::string exampleFilters() { return readFile(std::string(KELVORIN_EXAMPLES) + "/filters.txt"); }

std::string withFilterList(const std::string& list) {
  const std::string full = exampleFilters();
  const auto start = full.find("\nMed5") + 1;
  const auto end = full.find("\nEND-----") + 1;
  return full.substr(0, start) + list + full.substr(end);
}

std::string firstLines(const std::string& text, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n && at != std::string::npos; ++i) {
    at = text.find("\r\n", at);
    if (at != std::string::npos) at += 2;
  }
  return text.substr(0, at);
}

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

std::vector<std::string> dumpValues(const std::string& dump) {
  std::vector<std::string> out{""};
  const auto all = lines(dump);
  for (std::size_t i = 1; i < all.size(); ++i) out.push_back(all[i].substr(13));
  return out;
}

RUN run(const std::string& program, const SETUP& setup) {
  RUN r;
  r.dir = setup.dir.empty() ? makeTempDir() : setup.dir;
  const fs::path dir(r.dir);
  if (setup.filters) writeFile(dir / "filters.txt", *setup.filters);
  if (setup.resultFolder) fs::create_directories(dir / "RESULT");
  for (const auto& [name, content] : setup.extraFiles) writeFile(dir / name, content);
  writeFile(dir / ".stdin", setup.input);

  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(r.dir.c_str()) != 0) ::_exit(127);
    const int in = ::open(".stdin", O_RDONLY);
    const int out = ::open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // The sanitizers must leave floating-point faults to the program's own
    // handler, which turns them into run-time errors.
    ::setenv("ASAN_OPTIONS", "handle_sigfpe=0:allow_user_segv_handler=1", 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : setup.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setup.timeoutSeconds);
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      r.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!r.timedOut && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = readFile((dir / ".stdout").string());
  r.err = readFile((dir / ".stderr").string());
  if (fs::is_directory(dir / "RESULT")) {
    for (const auto& e : fs::directory_iterator(dir / "RESULT"))
      r.files[e.path().filename().string()] = readFile(e.path().string());
  }
  return r;
}

}  // namespace acceptance
