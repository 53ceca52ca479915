// UserReportService: the service that takes a player's report (a question or a bug) in two steps, creating a
// report and then sending it, and answers each step later on the main thread. It does its work only when the
// game pumps it, once a frame, while a report is on its way.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bw {

struct UserReportAttachment {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string data;
};

struct UserReport {
  std::vector<std::pair<std::string, std::string>> dimensions;  // in the order added
  std::string summary;
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<UserReportAttachment> attachments;
};

struct UserReportLimits {
  int maximumEventCount = 100;
  bool metricsGathering = false;
  int maximumMeasureCount = 300;
  int framesPerMeasure = 60;
  int maximumScreenshots = 10;
};

class UserReportService {
 public:
  virtual ~UserReportService() = default;
  virtual void Configure(const UserReportLimits& limits) = 0;
  // Answers with the new report, or none when it could not be made.
  virtual void CreateUserReport(std::function<void(std::unique_ptr<UserReport>)> created) = 0;
  // Answers whether the report reached the service.
  virtual void SendUserReport(std::unique_ptr<UserReport> report, std::function<void(bool)> sent) = 0;
  // The client's work of one frame; answers are delivered from here.
  virtual void Update() = 0;
};

}  // namespace bw
