// One player and one remcal a device, as the programs run: whatever a
// neighbour left in the runtime folder, and however close together two
// starts come.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_device.h"

namespace fs = std::filesystem;

namespace {

const std::string kBin = ORVAN_BINARY_DIR;
constexpr uid_t kNeighbour = 65534;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A program started with the environment given (NAME=VALUE), its stdout and
// stderr going to a file.
struct Program {
  pid_t pid = -1;
  std::string out;
  int code = -2;  // the exit code once it ended; -1 when not by exit

  Program(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& outFile)
      : out(outFile) {
    pid = fork();
    if (pid == 0) {
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(126);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
  }
  ~Program() {
    if (code == -2 && pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // True once it has ended (code set).
  bool Ended() {
    if (code != -2) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return false;
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }
  // The exit code, or -2 when it has not ended within the limit.
  int Wait(int limitMs) {
    for (int waited = 0; !Ended() && waited < limitMs; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return code;
  }
  std::string Output() const { return ReadText(out); }
};

class SingleInstance : public ::testing::Test {
 public:
  std::vector<std::string> Env() const {
    return {"XDG_RUNTIME_DIR=" + device_.root() + "/run", "XDG_CACHE_HOME=" + device_.root() + "/cache"};
  }
  std::string Script(const std::string& name, const std::string& text) const {
    std::string path = device_.root() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  std::vector<std::string> Player(const std::string& script) const {
    return {kBin + "/orvan", "--headless", "--media", "scripted", "--device", device_.deviceHost(),
            "--card",        device_.cardHost(), "--script", script};
  }
  std::vector<std::string> Remcal(const std::string& script) const {
    return {kBin + "/remcal", "--headless", "--device", device_.deviceHost(), "--script", script};
  }
  // Waits until a window of the class is published on the device.
  bool WindowShown(const std::string& className, int limitMs = 15000) const {
    for (int waited = 0; waited < limitMs; waited += 20) {
      Program list({kBin + "/orvan-windows", "--device", device_.deviceHost(), "list"}, Env(),
                   device_.root() + "/list.out");
      list.Wait(5000);
      if (list.Output().find("\t" + className + "\t") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  using Starter = std::vector<std::string> (SingleInstance::*)(const std::string&) const;
  void StartTwentyPairs(const Starter& start, const std::string& says, const std::string& window);

  test::TempDevice device_;
};

// A neighbour's process: makes the victim's runtime root before the victim
// does (open to all), plants a running "Orvan" in the device folder it
// will ask for, and keeps that entry's liveness lock until it is killed.
// Runs as another user where this test may become one.
pid_t PlantRunningPlayer(const std::string& root, const std::string& deviceFolderName) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    if (geteuid() == 0 && (setgid(kNeighbour) != 0 || setuid(kNeighbour) != 0)) _exit(3);
    umask(0);
    const std::string folder = root + "/" + deviceFolderName;
    if (mkdir(root.c_str(), 0777) != 0 || mkdir(folder.c_str(), 0777) != 0) _exit(4);
    const std::string entry = folder + "/" + std::to_string(getpid());
    std::ofstream(entry + ".windows") << "1\tOrvan\tOrvan\tv-\n";
    int alive = open((entry + ".alive").c_str(), O_RDWR | O_CREAT, 0666);
    if (alive < 0 || flock(alive, LOCK_EX) != 0) _exit(5);
    char go = 'R';
    if (write(ready[1], &go, 1) != 1) _exit(6);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char got = 0;
  bool ok = read(ready[0], &got, 1) == 1;
  close(ready[0]);
  return ok ? pid : -1;
}

}  // namespace

TEST_F(SingleInstance, APlantedRuntimeFolderIsRefusedAndThePlayerAndRemcalStillMeet) {
  // The device folder's name the programs ask for, from a first run that
  // used the clean root.
  const std::string run = device_.root() + "/run", root = run + "/orvan-" + std::to_string(getuid());
  fs::create_directories(run);
  {
    Program once(Player(Script("once.txt", "quit\n")), Env(), device_.root() + "/once.out");
    ASSERT_EQ(once.Wait(15000), 0) << once.Output();
  }
  std::string deviceFolderName;
  for (const auto& entry : fs::directory_iterator(root)) deviceFolderName = entry.path().filename();
  ASSERT_FALSE(deviceFolderName.empty());
  fs::remove_all(run);
  fs::create_directories(run);
  chmod(device_.root().c_str(), 0755);
  chmod(run.c_str(), 01777);  // as /tmp is
  pid_t neighbour = PlantRunningPlayer(root, deviceFolderName);
  ASSERT_GT(neighbour, 0);

  // The player would have handed over to the planted one and ended at
  // once; it runs, in the user's own folder.
  Program player(Player(Script("player.txt", "wait 30000\nquit\n")), Env(), device_.root() + "/player.out");
  ASSERT_TRUE(WindowShown("Orvan")) << player.Output();
  EXPECT_FALSE(player.Ended()) << player.Output();
  EXPECT_NE(player.Output().find("refusing the runtime folder " + root + " ("), std::string::npos)
      << player.Output();
  EXPECT_TRUE(fs::is_directory(device_.root() + "/cache/orvan-runtime/" + deviceFolderName));

  // remcal finds that player (and closes it, as it does).
  Program remcal(Remcal(Script("remcal.txt", "wait 200\nquit\n")), Env(), device_.root() + "/remcal.out");
  EXPECT_EQ(remcal.Wait(15000), 0) << remcal.Output();
  EXPECT_NE(remcal.Output().find("remcal: closing the running player"), std::string::npos) << remcal.Output();
  EXPECT_EQ(player.Wait(15000), 0) << player.Output();
  // Nothing of ours went into the neighbour's folder.
  for (const auto& entry : fs::directory_iterator(root + "/" + deviceFolderName))
    EXPECT_TRUE(entry.path().filename().string().starts_with(std::to_string(neighbour))) << entry.path();
  kill(neighbour, SIGKILL);
  waitpid(neighbour, nullptr, 0);
}

// Two starts 0 to 5 ms apart, 20 rounds: the one that comes second waits
// for the first one's window, hands over and ends (saying so when says is
// not empty); the first runs its script until it is closed.
void SingleInstance::StartTwentyPairs(const Starter& start, const std::string& says, const std::string& window) {
  fs::create_directories(device_.root() + "/run");
  std::mt19937 random(20270102);
  const std::string script = Script("long.txt", "wait 60000\nquit\n");
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<std::string> argv = (this->*start)(script);
    Program a(argv, Env(), device_.root() + "/a.out");
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(random)));
    Program b(argv, Env(), device_.root() + "/b.out");
    bool oneEnded = false;
    for (int waited = 0; waited < 15000 && !oneEnded; waited += 5) {
      oneEnded = a.Ended() || b.Ended();
      if (!oneEnded) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(oneEnded) << "both run\n" << a.Output() << "\n" << b.Output();
    Program& second = a.Ended() ? a : b;
    Program& first = a.Ended() ? b : a;
    EXPECT_EQ(second.code, 0) << second.Output();
    EXPECT_NE(second.Output().find(says), std::string::npos) << second.Output();
    // The first one is still running: the hand-over did not end it.
    EXPECT_EQ(first.Wait(100), -2) << first.Output();
    // Closed as another program of the device closes it (its start-up may
    // still be running: the close waits in its queue).
    Program close({kBin + "/orvan-windows", "--device", device_.deviceHost(), "post", window, window, "0x10"}, Env(),
                  device_.root() + "/close.out");
    EXPECT_EQ(close.Wait(15000), 0) << close.Output();
    EXPECT_EQ(first.Wait(15000), 0) << first.Output();
    EXPECT_EQ(first.Output().find("already running"), std::string::npos) << first.Output();
  }
}

TEST_F(SingleInstance, TwoPlayersStartedTogetherLeaveOneRunning) {
  StartTwentyPairs(&SingleInstance::Player, "", "Orvan");
}

TEST_F(SingleInstance, TwoRemcalsStartedTogetherLeaveOneRunning) {
  StartTwentyPairs(&SingleInstance::Remcal, "remcal: already running; asked to the front", "Remcal");
}
