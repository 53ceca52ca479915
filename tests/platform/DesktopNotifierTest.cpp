// The desktop's notification service reached over a bus: a private bus of the test's own, with a stand-in service
// on it, so nothing reaches the machine's desktop.
#include <dbus/dbus.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/desktop/DesktopNotifier.h"

// POSIX leaves this declaration to the program. It is passed on so that the daemon inherits the
// test's environment.
extern char** environ;

using namespace bw;

namespace {

// A bus daemon on a socket in the test's folder, with no services to start on demand.
class PrivateBus {
 public:
  explicit PrivateBus(const std::filesystem::path& folder) {
    const auto config = folder / "bus.conf";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // daemon reads it. With unix:dir the daemon picks the socket's name itself, which is why the
    // address has to be read back from its output.
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:dir=" << folder.string()
                          << "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
                             "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
    int out[2];
    // On failure the address stays empty, which is what the test checks.
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Its warnings about this machine's limits are not the test's business.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string configArg = "--config-file=" + config.string();
    // With --nofork the spawned process is the daemon itself, so the destructor signals and waits
    // for the right one. The casts only satisfy the argument type, and configArg must live until
    // the spawn.
    std::vector<char*> argv{const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                            const_cast<char*>("--nofork"), const_cast<char*>("--print-address"), nullptr};
    if (posix_spawnp(&_pid, "dbus-daemon", &actions, nullptr, argv.data(), environ) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its copy of the write end: otherwise a daemon that dies without
    // printing would never give end of file, and the read below would block for good.
    close(out[1]);
    char c;
    while (_pid && read(out[0], &c, 1) == 1 && c != '\n') _address += c;
    close(out[0]);
  }
  ~PrivateBus() {
    // Needed because kill with process 0 would signal the test's whole process group.
    if (!_pid) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
  }
  const std::string& Address() const { return _address; }

 private:
  pid_t _pid = 0;
  std::string _address;
};

// Owns the notification service's name and answers every Notify with an identifier, keeping what it was sent.
class StandInService {
 public:
  struct Shown {
    std::string app, icon, summary, body;
  };

  explicit StandInService(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection is not shared with other users of the same address in this process, and
    // unlike a shared one it may be closed by its owner.
    _bus = dbus_connection_open_private(address.c_str(), &error);
    // Registering must come before asking for the name. Without queueing, a name that is already
    // taken is refused at once instead of being granted later.
    if (!_bus || !dbus_bus_register(_bus, &error) ||
        dbus_bus_request_name(_bus, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
      dbus_error_free(&error);
      return;
    }
    // Started only once the name is owned, so a joinable thread doubles as the sign of success in
    // Ready.
    _thread = std::thread([this] { Serve(); });
  }
  ~StandInService() {
    _stop = true;
    // The thread uses the connection until it ends, so it is joined before the connection is
    // closed.
    if (_thread.joinable()) _thread.join();
    if (!_bus) return;
    dbus_connection_close(_bus);
    dbus_connection_unref(_bus);
  }
  bool Ready() const { return _thread.joinable(); }
  std::vector<Shown> Received() {
    std::lock_guard lock(_mutex);
    return _shown;
  }

 private:
  void Serve() {
    // The 20 millisecond limit lets the loop notice the stop flag even when no message comes. The
    // call returns false once the bus has disconnected.
    while (!_stop && dbus_connection_read_write(_bus, 20)) {
      // One read can bring in several messages, so the queue is emptied each time. Messages other
      // than Notify are dropped, and each one popped must be released here.
      while (DBusMessage* message = dbus_connection_pop_message(_bus)) {
        if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) Answer(message);
        dbus_message_unref(message);
      }
    }
  }
  void Answer(DBusMessage* message) {
    const char *app = "", *icon = "", *summary = "", *body = "";
    dbus_uint32_t replaces = 0;
    DBusMessageIter args;
    dbus_message_iter_init(message, &args);
    // Follows the order of Notify's arguments; the null entry marks the second one, a number that
    // needs a variable of its own type. The actions, hints and timeout after the body are not
    // read.
    for (const char** text : {&app, (const char**)nullptr, &icon, &summary, &body}) {
      if (text) {
        dbus_message_iter_get_basic(&args, text);
      } else {
        dbus_message_iter_get_basic(&args, &replaces);
      }
      dbus_message_iter_next(&args);
    }
    {
      std::lock_guard lock(_mutex);
      // The texts point into the message, so they are copied before Serve releases it.
      _shown.push_back({app, icon, summary, body});
    }
    DBusMessage* reply = dbus_message_new_method_return(message);
    // Taken after the entry is stored, so identifiers start at 1: the first notification gets 1,
    // the second 2.
    dbus_uint32_t id = static_cast<dbus_uint32_t>(_shown.size());
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    dbus_connection_send(_bus, reply, nullptr);
    dbus_message_unref(reply);
  }

  DBusConnection* _bus = nullptr;
  std::thread _thread;
  std::atomic<bool> _stop{false};
  std::mutex _mutex;
  std::vector<Shown> _shown;
};

}  // namespace

TEST(DesktopNotifierTest, TheServiceIsSentTheTitleTextAndIconAndANameWithoutOwnerRefuses) {
  // Declared first and so destroyed last, after the daemon whose socket lies in it has ended.
  test::TempFolder folder;
  PrivateBus bus(folder.Path());
  ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
  DesktopNotifier notifier("org.brasswick.Brasswick", bus.Address());
  // Nobody owns the service's name yet: the call is refused, and the bus is still asked the next time.
  EXPECT_FALSE(notifier.Show("Early", "nobody listens"));
  StandInService service(bus.Address());
  ASSERT_TRUE(service.Ready());
  EXPECT_TRUE(notifier.Show("Kitchen full", "Your cooks wait for you"));
  // The byte ff never occurs in valid UTF-8. The whole title gives way to a question mark, not
  // just that byte.
  EXPECT_TRUE(notifier.Show("Bad \xff text", "ok"));
  const auto shown = service.Received();
  // Two, not three: the early call never reached the service.
  ASSERT_EQ(shown.size(), 2u);
  // The notifier was given only the full identifier: its last part arrives as the application
  // name, the whole of it as the icon.
  EXPECT_EQ(shown[0].app, "Brasswick");
  EXPECT_EQ(shown[0].icon, "org.brasswick.Brasswick");
  EXPECT_EQ(shown[0].summary, "Kitchen full");
  EXPECT_EQ(shown[0].body, "Your cooks wait for you");
  // Text that is not UTF-8 would drop the connection; it is replaced instead.
  EXPECT_EQ(shown[1].summary, "?");
}

TEST(DesktopNotifierTest, WithoutABusNothingIsShownAndTheGameGoesOn) {
  test::TempFolder folder;
  // The path names a socket that nobody created, so there is nothing to connect to.
  DesktopNotifier notifier("org.brasswick.Brasswick", "unix:path=" + (folder.Path() / "none").string());
  EXPECT_FALSE(notifier.Show("Kitchen full", "Your cooks wait for you"));
  // A second call after the failed connection must also just return false.
  EXPECT_FALSE(notifier.Show("Again", "still nothing"));
}
