// The notification service's Notify call, sent on a private connection to the session bus.
#include "platform/desktop/DesktopNotifier.h"

#include <dbus/dbus.h>

#include <utility>

#include "engine/core/Log.h"

namespace bw {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// Long enough for a busy desktop to answer, short enough that a minimised game never seems stuck.
constexpr int kReplyMillis = 1000;

// The bus refuses a string that is not UTF-8 and would drop the connection; the game's texts are, but a damaged
// schedule file might not be.
std::string Valid(const std::string& text) { return dbus_validate_utf8(text.c_str(), nullptr) ? text : "?"; }

}  // namespace

DesktopNotifier::DesktopNotifier(std::string appIcon, std::string busAddress)
    : _appIcon(std::move(appIcon)), _busAddress(std::move(busAddress)) {}

DesktopNotifier::~DesktopNotifier() {
  if (!_bus) return;
  dbus_connection_close(_bus);
  dbus_connection_unref(_bus);
}

bool DesktopNotifier::Connect() {
  if (_bus) return true;
  if (_unavailable) return false;
  DBusError error;
  dbus_error_init(&error);
  // A private connection, so closing it at the end touches nobody else's use of the bus.
  if (_busAddress.empty()) {
    _bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  } else if ((_bus = dbus_connection_open_private(_busAddress.c_str(), &error)) && !dbus_bus_register(_bus, &error)) {
    dbus_connection_close(_bus);
    dbus_connection_unref(_bus);
    _bus = nullptr;
  }
  if (!_bus) {
    Log::Notice("Notifications", std::string("no session bus, notifications stay in the log: ") +
                                     (dbus_error_is_set(&error) ? error.message : "unknown"));
    dbus_error_free(&error);
    _unavailable = true;
    return false;
  }
  dbus_connection_set_exit_on_disconnect(_bus, false);
  return true;
}

bool DesktopNotifier::Show(const std::string& title, const std::string& text) {
  if (!Connect()) return false;
  DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
  if (!call) return false;
  const std::string appName = "Brasswick", summary = Valid(title), body = Valid(text);
  const char* name = appName.c_str();
  const char* icon = _appIcon.c_str();
  const char* summaryText = summary.c_str();
  const char* bodyText = body.c_str();
  dbus_uint32_t replaces = 0;
  dbus_int32_t expires = -1;  // the service's own default
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(call, &args);
  bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &name) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
          dbus_message_iter_close_container(&args, &actions);
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
          dbus_message_iter_close_container(&args, &hints);
  built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expires);
  if (!built) {
    dbus_message_unref(call);
    return false;
  }
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(_bus, call, kReplyMillis, &error);
  dbus_message_unref(call);
  if (!reply) {
    Log::Notice("Notifications", std::string("the desktop's notification service did not take one: ") +
                                     (dbus_error_is_set(&error) ? error.message : "no answer"));
    dbus_error_free(&error);
    return false;
  }
  dbus_message_unref(reply);
  return true;
}

}  // namespace bw
