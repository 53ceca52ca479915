// The shipped support screens, played through taps and typing: what a question and a bug report send (their
// parts, bodies and the zipped saves), the send button's wake-up, typing in the boxes, a failed send keeping the
// texts, and sends that fail or outlive their form answering once and ending the service's pump.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "framework/context/FrameworkContext.h"
#include "game/framework/ShippedGame.h"
#include "platform/DataFolder.h"
#include "platform/ZipArchive.h"
#include "platform/desktop/StandInUserReportService.h"
#include "services/support/SupportHelper.h"
#include "services/support/SupportQuestionView.h"
#include "services/support/SupportView.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Game : FreshGame {
  FileSystem& Files() { return GetEngine().Service<FrameworkContext>().Files(); }
  StandInUserReportService& Reports() {
    return dynamic_cast<StandInUserReportService&>(*runner->App().GetPlatform().reports);
  }
  // Opens the form ("Question" or "ReportBug") from the settings' support hub.
  void OpenForm(const std::string& button, const std::string& screen) {
    Line("tap Settings/SettingsButton");
    Line("wait-for SettingsScreen/Window/Support");
    Line("wait 0.1");
    Line("tap SettingsScreen/Window/Support");
    Line("wait-for SupportScreen/Window/" + button);
    Line("wait 0.1");
    Line("tap SupportScreen/Window/" + button);
    Line("wait-for " + screen + "/Window/Close");
    Line("wait 0.1");
  }
  void Fill(const std::string& screen, const std::string& email, const std::string& message) {
    if (!email.empty()) {
      Line("tap " + screen + "/Window/Email");
      Line("type " + email);
    }
    Line("tap " + screen + "/Window/Message");
    Line("type " + message);
  }
  std::string LastReport() {
    return Files().Read(std::string(StandInUserReportService::kFolder) + "/0001/report.txt").value_or("");
  }
};

const std::string kQuestion = "SupportQuestionScreen";
const std::string kBugReport = "SupportBugReportScreen";

}  // namespace

TEST(SupportTest, AQuestionSendsItsPartsAndClosesTheHubThenTheForm) {
  Game game;
  game.OpenForm("Question", kQuestion);
  // While a box takes the keyboard an "a" is a letter, not the back key.
  game.Fill(kQuestion, "ana@example.com", "Can I rename a restaurant?");
  ASSERT_TRUE(game.Shown(kQuestion + "/Window"));
  EXPECT_EQ(game.Find<TextInput>(kQuestion + "/Window/Email")->Value(), "ana@example.com");
  auto* hub = game.Find<SupportScreen>("SupportScreen");
  auto* form = game.Find<SupportQuestionScreen>(kQuestion);
  ASSERT_TRUE(hub && form);
  game.Line("tap " + kQuestion + "/Window/Send");
  EXPECT_TRUE(game.Shown(kQuestion + "/Sending/Loading"));
  // The hub goes first; the form follows once the overlay has shrunk away.
  for (int frame = 0; frame < 30 && hub->IsVisible(); ++frame) game.Line("wait 0.01");
  EXPECT_FALSE(hub->IsVisible());
  EXPECT_TRUE(form->IsVisible());
  game.Line("wait 1");
  game.Line("expect-gone " + kQuestion);
  game.Line("expect-gone SupportScreen");
  EXPECT_EQ(game.LastReport(), std::string("summary: Question or sugestion\n") +
                                   "dimension Report Type: Question\ndimension Platform: " + PlatformName() +
                                   "\ndimension Version: " + BRASSWICK_VERSION +
                                   "\nfield Content:\nemail: ana@example.com\n\nCan I rename a restaurant?\n");
  EXPECT_EQ(game.Reports().Limits().maximumMeasureCount, 300);
}

TEST(SupportTest, ABugReportCarriesEveryTopLevelSaveAndNoBackup) {
  Game game;
  FileSystem& files = game.Files();
  ASSERT_TRUE(files.Write("Extra_1.gd", "saved"));
  ASSERT_TRUE(files.Write("Extra_1.gd.bak", "backup"));
  ASSERT_TRUE(files.Write("old/Deep_1.gd", "below"));
  game.OpenForm("ReportBug", kBugReport);
  // An empty e-mail still leads the body, with three line feeds before the message.
  game.Fill(kBugReport, "", "The oven never stops");
  game.Line("tap " + kBugReport + "/Window/Send");
  game.Line("wait 1.5");
  game.Line("expect-gone " + kBugReport);
  const std::string report = game.LastReport();
  EXPECT_NE(report.find("summary: Bug Report\ndimension Report Type: Bug\n"), std::string::npos) << report;
  EXPECT_NE(report.find("field Content:\nemail: \n\n\nThe oven never stops\n"), std::string::npos) << report;
  EXPECT_NE(report.find("attachment savedata.zip (savedata.zip, "), std::string::npos) << report;
  auto zip = files.Read("reports/0001/savedata.zip");
  ASSERT_TRUE(zip);
  std::string error;
  auto names = ZipDecompress(*zip, files.Root() / "unpacked", error);
  ASSERT_TRUE(error.empty()) << error;
  std::vector<std::string> saves;
  for (const auto& name : files.List())
    if (name.ends_with(".gd")) saves.push_back(name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, saves);
  EXPECT_NE(std::find(names.begin(), names.end(), "Extra_1.gd"), names.end());
}

// The two labels stand one above the other: a longer second line would shrink and read as a footnote.
TEST(SupportTest, BothFormsLabelsReadAtOneSizeInBothLanguages) {
  for (const char* language : {"English", "Spanish"})
    for (const auto& [button, screen] : {std::pair{"Question", kQuestion}, std::pair{"ReportBug", kBugReport}}) {
      SCOPED_TRACE(std::string(language) + " " + screen);
      Game game;
      game.Line(std::string("language ") + language);
      game.OpenForm(button, screen);
      Text* email = game.Find<Text>(screen + "/Window/EmailLabel");
      Text* message = game.Find<Text>(screen + "/Window/MessageLabel");
      ASSERT_TRUE(email && message);
      EXPECT_NEAR(message->ShownFontSize(), email->ShownFontSize(), 1.f) << message->ShownText();
    }
}

TEST(SupportTest, TheSendButtonWakesAtTenNonBlankCharactersCountedAsLetters) {
  Game game;
  game.OpenForm("Question", kQuestion);
  auto* send = game.Find<Button>(kQuestion + "/Window/Send");
  auto* message = game.Find<TextInput>(kQuestion + "/Window/Message");
  ASSERT_TRUE(send && message);
  EXPECT_FALSE(send->Interactable());
  struct Case {
    std::string text;
    bool enabled;
  } cases[] = {{"a b c d e f g h i", false},
               {"a b c d e f g h i j", true},
               {"          \n\n   ", false},
               {"ñandú ñandú", true},
               {"ñandú ñan", false}};
  for (const auto& c : cases) {
    message->SetValue(c.text);
    EXPECT_EQ(send->Interactable(), c.enabled) << c.text;
  }
  // Typing edits by characters: a backspace takes the whole "ú".
  message->SetValue("");
  game.Line("tap " + kQuestion + "/Window/Message");
  game.Line("type ñandú");
  game.Line("key backspace");
  EXPECT_EQ(message->Value(), "ñand");
  EXPECT_EQ(message->Characters(), 4u);
  // The e-mail line takes no line break; the message does.
  game.Line("key enter");
  game.Line("type x");
  EXPECT_EQ(message->Value(), "ñand\nx");
  game.Line("tap " + kQuestion + "/Window/Email");
  game.Line("key enter");
  game.Line("type b");
  EXPECT_EQ(game.Find<TextInput>(kQuestion + "/Window/Email")->Value(), "b");
}

TEST(SupportTest, AFailedSendKeepsTheTextsAndTheNextOneGoesThrough) {
  Game game;
  game.OpenForm("Question", kQuestion);
  game.Fill(kQuestion, "bo@example.com", "Where is the third kitchen?");
  game.Line("fail reports on");
  game.Line("tap " + kQuestion + "/Window/Send");
  game.Line("wait-for " + kQuestion + "/Sending/Failed/Window/Ok");
  EXPECT_EQ(game.Reports().Sent(), 0);
  game.Line("tap " + kQuestion + "/Sending/Failed/Window/Ok");
  game.Line("wait 0.5");
  game.Line("expect-gone " + kQuestion + "/Sending/Failed");
  EXPECT_EQ(game.Find<TextInput>(kQuestion + "/Window/Message")->Value(), "Where is the third kitchen?");
  EXPECT_EQ(game.Find<TextInput>(kQuestion + "/Window/Email")->Value(), "bo@example.com");
  game.Line("fail reports off");
  game.Line("tap " + kQuestion + "/Window/Send");
  game.Line("wait 1.5");
  game.Line("expect-gone " + kQuestion);
  EXPECT_EQ(game.Reports().Sent(), 1);
}

// Every failure answers once and ends the pump, and an answer that outlives its form reaches nobody.
TEST(SupportTest, EverySendAnswersOnceAndStopsPumpingTheService) {
  Game game;
  StandInUserReportService& reports = game.Reports();
  struct Case {
    StandInUserReportService::Failure failure;
    bool expected;
  } cases[] = {{StandInUserReportService::Failure::None, true},
               {StandInUserReportService::Failure::Create, false},
               {StandInUserReportService::Failure::Send, false}};
  for (const auto& c : cases) {
    reports.SetFailure(c.failure);
    std::vector<bool> answers;
    SupportHelper::SendReport(game.GetEngine(), "s", "b", "Question", [&](bool ok) { answers.push_back(ok); });
    game.Line("wait 0.2");
    EXPECT_EQ(answers, std::vector<bool>{c.expected});
    const int pumps = reports.Pumps();
    game.Line("wait 0.2");
    EXPECT_EQ(reports.Pumps(), pumps);
  }
  reports.SetFailure(StandInUserReportService::Failure::None);

  // A form closed by the back key while sending is released; its answer only stops the pump.
  game.OpenForm("Question", kQuestion);
  game.Fill(kQuestion, "", "Closing before it arrives");
  reports.Stall(true);
  game.Line("tap " + kQuestion + "/Window/Send");
  game.Line("key back");
  game.Line("wait 1");
  game.Line("expect-gone " + kQuestion);
  reports.Stall(false);
  game.Line("wait 0.2");
  EXPECT_EQ(reports.Sent(), 2);
  const int pumps = reports.Pumps();
  game.Line("wait 0.2");
  EXPECT_EQ(reports.Pumps(), pumps);
}
