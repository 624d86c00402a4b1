// Runs one of the built programs (the game binary, a tool) as a player or a maintainer would
// from the shell, in a working folder, and keeps what it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" char** environ;

namespace apptest {

namespace fs = std::filesystem;

/// A fresh folder in the temporary directory, removed with the object.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& what) {
    std::random_device rd;
    path = fs::temp_directory_path() /
           ("inkhole-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

struct Finished {
  int status = -1;  ///< the exit status; -1 when it did not exit normally
  std::string out, err;
};

inline std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Runs `args` (the program first) in `workDir`, stdout and stderr kept apart.
inline Finished runProgram(const std::vector<std::string>& args, const fs::path& workDir) {
  Finished f;
  const fs::path outFile = workDir / ".run-stdout", errFile = workDir / ".run-stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // posix_spawn has no working-folder action in glibc 2.36's portable form: go through sh.
  std::string command = "cd \"$0\" && exec \"$@\"";
  std::vector<std::string> all = {"/bin/sh", "-c", command, workDir.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) f.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  f.out = readText(outFile);
  f.err = readText(errFile);
  fs::remove(outFile);
  fs::remove(errFile);
  return f;
}

}  // namespace apptest
