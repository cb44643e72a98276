// The runtime folder, where the programs of a device find one another: only
// a folder of the user's own that no one else can write is used.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/run/config.h"
#include "platform/window/window.h"
#include "platform/window/window_remote.h"
#include "support/temp_device.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNeighbour = 65534;

struct Choice {
  std::string folder;  // what RuntimeFolder gave
  std::string said;    // what it wrote on stderr
  int code = -1;       // the child's exit code: 0 unless inChild ended it
};

// Chooses the folder in a child, so this process's own stays as it is.
Choice ChooseIn(const test::TempDevice& device, const std::function<void()>& inChild = [] {}) {
  const std::string said = device.root() + "/said.txt";
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    setenv("XDG_RUNTIME_DIR", (device.root() + "/run").c_str(), 1);
    setenv("XDG_CACHE_HOME", (device.root() + "/cache").c_str(), 1);
    int err = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || dup2(err, 2) < 0) _exit(3);
    plat::GetConfig().deviceDir = device.deviceHost();
    inChild();
    std::string folder = plat::remote::RuntimeFolder();
    _exit(write(fds[1], folder.data(), folder.size()) == ssize_t(folder.size()) ? 0 : 1);
  }
  close(fds[1]);
  Choice choice;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) choice.folder.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  choice.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(said);
  choice.said.assign(std::istreambuf_iterator<char>(in), {});
  return choice;
}

bool PrivateFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 0777) == 0700;
}

}  // namespace

TEST(RuntimeFolder, AHostileRootOrDeviceFolderIsRefusedForTheUsersOwn) {
  test::TempDevice device;
  const std::string run = device.root() + "/run", root = run + "/orvan-" + std::to_string(getuid());
  fs::create_directories(run);

  // A root no one else has touched: made 0700, with the device's folder 0700.
  const Choice good = ChooseIn(device);
  ASSERT_EQ(fs::path(good.folder).parent_path(), root) << good.said;
  EXPECT_EQ(good.said, "");
  EXPECT_TRUE(PrivateFolder(root));
  EXPECT_TRUE(PrivateFolder(good.folder));
  const std::string name = fs::path(good.folder).filename();
  const std::string fallback = device.root() + "/cache/orvan-runtime";

  struct Case {
    const char* what;
    std::function<void()> plant;  // what a neighbour (or an accident) left
    std::string refused;
  };
  const std::string deviceFolder = root + "/" + name;
  const Case cases[] = {
      {"a link to a folder",
       [&] {
         fs::create_directory(run + "/elsewhere");
         fs::create_directory_symlink(run + "/elsewhere", root);
       },
       root},
      {"a folder anyone can write", [&] { fs::create_directory(root), chmod(root.c_str(), 0777); }, root},
      {"a folder its group can write", [&] { fs::create_directory(root), chmod(root.c_str(), 0770); }, root},
      {"a file", [&] { std::ofstream(root) << "x"; }, root},
      {"a device folder anyone can write",
       [&] {
         fs::create_directories(deviceFolder);
         chmod(root.c_str(), 0700);
         chmod(deviceFolder.c_str(), 0777);
       },
       deviceFolder},
      {"a device folder that is a link",
       [&] {
         fs::create_directory(root);
         chmod(root.c_str(), 0700);
         fs::create_directory_symlink(run, deviceFolder);
       },
       deviceFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(run);
    fs::remove_all(device.root() + "/cache");
    fs::create_directories(run);
    c.plant();
    const Choice choice = ChooseIn(device);
    EXPECT_EQ(choice.folder, fallback + "/" + name);
    EXPECT_TRUE(PrivateFolder(fallback));
    EXPECT_TRUE(PrivateFolder(choice.folder));
    EXPECT_NE(choice.said.find("refusing the runtime folder " + c.refused + " ("), std::string::npos) << choice.said;
  }

  // The fallback is held to the same rules; refused too, nothing is used.
  chmod(fallback.c_str(), 0777);
  const Choice none = ChooseIn(device);
  EXPECT_EQ(none.folder, "");
  EXPECT_NE(none.said.find("cannot use the runtime folder " + fallback + " (others can write in it)"),
            std::string::npos)
      << none.said;
}

TEST(RuntimeFolder, ARootMadeByAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  test::TempDevice device;
  const std::string run = device.root() + "/run", root = run + "/orvan-" + std::to_string(getuid());
  fs::create_directories(run);
  chmod(device.root().c_str(), 0755);
  chmod(run.c_str(), 01777);  // as /tmp is
  // The neighbour makes the folder first, open to everyone but not to be
  // written by the victim's rules, and plants a player in it.
  pid_t neighbour = fork();
  if (neighbour == 0) {
    if (setgid(kNeighbour) != 0 || setuid(kNeighbour) != 0) _exit(3);
    if (mkdir(root.c_str(), 0755) != 0) _exit(4);
    std::ofstream(root + "/1.windows") << "1\tOrvan\tOrvan\n";
    _exit(0);
  }
  int status = 0;
  waitpid(neighbour, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  struct stat st {};
  ASSERT_EQ(stat(root.c_str(), &st), 0);
  ASSERT_EQ(st.st_uid, kNeighbour);

  const Choice choice = ChooseIn(device);
  EXPECT_EQ(fs::path(choice.folder).parent_path(), device.root() + "/cache/orvan-runtime");
  EXPECT_NE(choice.said.find("refusing the runtime folder " + root + " (it belongs to user 65534)"),
            std::string::npos)
      << choice.said;
}

TEST(RuntimeFolder, AStaleEntryWhoseLivenessFileIsNoFileIsRemoved) {
  // Its liveness file can never be locked, so it is no running process: a
  // FIFO or a folder there must not make its window look alive.
  test::TempDevice device;
  for (const char* kind : {"fifo", "folder"}) {
    SCOPED_TRACE(kind);
    const Choice choice = ChooseIn(device, [kind] {
      const std::string entry = plat::remote::RuntimeFolder() + "/2000000000";
      std::ofstream(entry + ".windows") << "1\tOrvan\tOrvan\n";
      if (std::string(kind) == "fifo") mkfifo((entry + ".alive").c_str(), 0600);
      else fs::create_directories(entry + ".alive/inside");
      if (plat::FindWindow(u"Orvan", u"Orvan") != plat::Hwnd::None) _exit(5);
      if (fs::exists(entry + ".windows") || fs::exists(fs::symlink_status(entry + ".alive"))) _exit(6);
    });
    EXPECT_EQ(choice.code, 0);
  }
}
