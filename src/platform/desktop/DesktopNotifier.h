// DesktopNotifier: shows a notification on the desktop's own notification service, over the session bus. A desktop
// without a session bus or without the service shows nothing, and the game goes on as on any other.
#pragma once
#include <string>

struct DBusConnection;

namespace bw {

class DesktopNotifier {
 public:
  // appIcon names the icon the service shows beside the texts (the game's menu icon); busAddress names a bus other
  // than the session's.
  explicit DesktopNotifier(std::string appIcon, std::string busAddress = {});
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // True when the service took it. The first call connects; a bus that is not there is not asked again.
  bool Show(const std::string& title, const std::string& text);

 private:
  bool Connect();

  std::string _appIcon;
  std::string _busAddress;
  DBusConnection* _bus = nullptr;
  bool _unavailable = false;
};

}  // namespace bw
