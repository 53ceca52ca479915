// The notifications stand-in's two files, the log of every call and the schedule that survives a quit; and the
// push stand-in.
#include "platform/desktop/FileNotifications.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"

namespace bw {
namespace {

// Tabs and line breaks would break a line of either file; the texts are the game's own, so a space serves.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

}  // namespace

FileNotifications::FileNotifications(FileSystem& files, std::function<int64_t()> now)
    : _files(files), _now(std::move(now)) {
  Load();
}

int64_t FileNotifications::Schedule(const LocalNotification& notification) {
  Scheduled entry{.id = _nextId++,
                  .due = _now() + notification.delay,
                  .repeat = notification.repeat,
                  .title = OneLine(notification.title),
                  .text = OneLine(notification.text)};
  std::string line = fmt::format("schedule #{} in {}", entry.id, FormatTimeSpan(notification.delay));
  if (entry.repeat > 0) line += " repeat " + FormatTimeSpan(entry.repeat);
  Note(line + ": " + entry.title + " - " + entry.text);
  _scheduled.push_back(std::move(entry));
  Store();
  return _scheduled.back().id;
}

void FileNotifications::CancelAll() {
  Note(fmt::format("cancel all ({} scheduled)", _scheduled.size()));
  _scheduled.clear();
  Store();
}

std::vector<FileNotifications::Scheduled> FileNotifications::TakeDue() {
  const int64_t now = _now();
  std::vector<Scheduled> due;
  for (auto it = _scheduled.begin(); it != _scheduled.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    due.push_back(*it);
    Note(fmt::format("due #{}: {} - {}", it->id, it->title, it->text));
    if (it->repeat <= 0) {
      it = _scheduled.erase(it);
      continue;
    }
    // Turns missed while the game slept are not shown late one after another: the next one is after now.
    it->due += (now - it->due) / it->repeat * it->repeat + it->repeat;
    ++it;
  }
  if (!due.empty()) Store();
  return due;
}

void FileNotifications::BeginBatch() {
  if (_batch++ > 0) return;
  _before = {_scheduled, _log.size(), _nextId, false};
  _scheduleChanged = _logChanged = false;
}

void FileNotifications::EndBatch() {
  if (_batch == 0 || --_batch > 0) return;
  // A log that dropped its oldest lines within the batch cannot go back to what it was.
  if (!_before.trimmed && SameSet(_before.scheduled, _scheduled)) {
    _scheduled = std::move(_before.scheduled);
    _log.resize(_before.logLines);
    _unwritten.clear();
    _nextId = _before.nextId;
    return;
  }
  if (_scheduleChanged) Store();
  if (_logChanged) WriteLog();
}

bool FileNotifications::SameSet(const std::vector<Scheduled>& a, const std::vector<Scheduled>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Scheduled& x, const Scheduled& y) {
    return x.due == y.due && x.repeat == y.repeat && x.title == y.title && x.text == y.text;
  });
}

void FileNotifications::Load() {
  if (auto log = _files.Read(kLogFile)) {
    std::istringstream in(*log);
    for (std::string line; std::getline(in, line);) _log.push_back(line);
    _fileLines = _log.size();
    // A line cut by a crash would run into the next one added: the file is written anew, without it.
    if (!log->empty() && log->back() != '\n') {
      _log.pop_back();
      _rewriteLog = true;
    }
    if (_log.size() > kLogLines) {
      _log.erase(_log.begin(), _log.begin() + static_cast<long>(_log.size() - kLogLines));
      _rewriteLog = true;
    }
  }
  auto text = _files.Read(kScheduleFile);
  if (!text) return;
  std::istringstream in(*text);
  std::string line;
  if (std::getline(in, line) && line.starts_with("next ")) _nextId = std::max<int64_t>(1, std::atoll(line.c_str() + 5));
  // One line each: id, due, repeat, title and text, separated by tabs; a damaged line is left out.
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Scheduled entry;
    std::string id, due, repeat;
    if (!std::getline(fields, id, '\t') || !std::getline(fields, due, '\t') || !std::getline(fields, repeat, '\t') ||
        !std::getline(fields, entry.title, '\t') || !std::getline(fields, entry.text))
      continue;
    entry.id = std::atoll(id.c_str());
    entry.due = std::atoll(due.c_str());
    entry.repeat = std::atoi(repeat.c_str());
    if (entry.id <= 0) continue;
    _nextId = std::max(_nextId, entry.id + 1);
    _scheduled.push_back(std::move(entry));
  }
}

void FileNotifications::Store() {
  if (_batch > 0) {
    _scheduleChanged = true;
    return;
  }
  std::string text = fmt::format("next {}\n", _nextId);
  for (const auto& e : _scheduled) text += fmt::format("{}\t{}\t{}\t{}\t{}\n", e.id, e.due, e.repeat, e.title, e.text);
  _files.Write(kScheduleFile, text);
}

void FileNotifications::Note(const std::string& line) {
  _log.push_back(line);
  _unwritten.push_back(line);
  if (_log.size() > kLogLines) {
    _log.erase(_log.begin(), _log.begin() + static_cast<long>(_log.size() - kLogLines));
    _before.trimmed = true;
  }
  if (_batch > 0) {
    _logChanged = true;
    return;
  }
  WriteLog();
}

void FileNotifications::WriteLog() {
  std::string text;
  if (_rewriteLog || _fileLines + _unwritten.size() > kLogLines + kLogLines / 2) {
    for (const auto& l : _log) text += l + "\n";
    if (_files.Write(kLogFile, text)) {
      _fileLines = _log.size();
      _rewriteLog = false;
    }
  } else {
    for (const auto& l : _unwritten) text += l + "\n";
    if (_files.Append(kLogFile, text)) {
      _fileLines += _unwritten.size();
    } else {
      _rewriteLog = true;  // what the file holds is not known: the next note writes it whole
    }
  }
  _unwritten.clear();
}

void NotedPushMessaging::Register(Handler, Handler) {
  _registered = true;
  Log::Notice("Push", "push stand-in: registered; the desktop receives no push messages");
}

void NotedPushMessaging::Unregister() {
  if (!std::exchange(_registered, false)) return;
  Log::Notice("Push", "push stand-in: unregistered");
}

}  // namespace bw
