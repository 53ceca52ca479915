// The analytics log: one line per call, appended to what earlier runs wrote.
#include "platform/desktop/AnalyticsLogFile.h"

#include <fmt/format.h>

namespace bw {

namespace {

const char* TypeName(AnalyticsParameter::Type type) {
  switch (type) {
    case AnalyticsParameter::Type::Text:
    case AnalyticsParameter::Type::Null:
      return "text";
    case AnalyticsParameter::Type::Bool:
      return "bool";
    case AnalyticsParameter::Type::Int:
      return "int";
    case AnalyticsParameter::Type::Long:
      return "long";
    case AnalyticsParameter::Type::Float:
      return "float";
    case AnalyticsParameter::Type::Double:
      return "double";
  }
  return "?";
}

// Quotes and backslashes are escaped, line breaks written as \n, so a value never ends its line.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string Value(const AnalyticsParameter& p) {
  switch (p.type) {
    case AnalyticsParameter::Type::Text:
      return Quoted(p.text);
    case AnalyticsParameter::Type::Null:
      return "null";
    case AnalyticsParameter::Type::Bool:
      return p.integer ? "true" : "false";
    case AnalyticsParameter::Type::Int:
    case AnalyticsParameter::Type::Long:
      return std::to_string(p.integer);
    case AnalyticsParameter::Type::Float:
    case AnalyticsParameter::Type::Double:
      return fmt::format("{}", p.number);
  }
  return "";
}

}  // namespace

AnalyticsLogFile::AnalyticsLogFile(FileSystem& files) : _files(files) {}

std::string AnalyticsLogFile::Line(const std::string& head, const std::vector<AnalyticsParameter>& parameters) {
  std::string line = head;
  for (const auto& p : parameters) line += " " + p.name + ":" + TypeName(p.type) + "=" + Value(p);
  return line;
}

void AnalyticsLogFile::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  Append(Line("app event " + name, parameters));
}

void AnalyticsLogFile::SetUserProperty(const std::string& key, const std::string& value) {
  Append("app user_property " + key + "=" + Quoted(value));
}

void AnalyticsLogFile::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                   const std::vector<AnalyticsParameter>& parameters) {
  std::string head = "social event " + name;
  head += valueToSum ? fmt::format(" sum={}", *valueToSum) : " sum=none";
  Append(Line(head, parameters));
}

void AnalyticsLogFile::LogPurchase(double amount, const std::string& currencyCode,
                                   const std::vector<AnalyticsParameter>& parameters) {
  Append(Line(fmt::format("social purchase amount={} currency={}", amount, Quoted(currencyCode)), parameters));
}

// Appended, never rewritten: an event costs its own line, however long the log has grown, and a crash mid-write
// leaves the lines before it.
void AnalyticsLogFile::Append(const std::string& line) { _files.Append(kFile, line + "\n"); }

}  // namespace bw
