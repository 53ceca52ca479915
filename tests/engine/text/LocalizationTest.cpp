// Terms files, translation with parameters, the language switch, missing terms, and labels that follow the
// language, including labels destroyed while the switch is announced.
#include "TextFixture.h"
#include "engine/text/LocalizedText.h"

#include <unistd.h>

#include <fstream>

using namespace bw;

namespace {

constexpr const char* kTerms = R"(
Collect_Button: {English: Collect, Spanish: Recoger}
NotEnoughCurrency_Info:
  English: "Not enough {CURRENCY_NAME}!"
  Spanish: "¡No tienes suficiente {CURRENCY_NAME}!"
Offline_Info: {English: "While you were away for {0}, you earned {1}", Spanish: "Mientras no estabas ({0}) ganaste {1}"}
Restaurant1: {English: The Diner, Spanish: El Comedor}
Tips/Wash: {English: Wash your hands, Spanish: Lávate las manos}
Tips/Smile: {English: Smile, Spanish: Sonríe}
Tipsy: {English: Not a tip, Spanish: No es consejo}
OnlyEnglish: {English: Hello}
)";

struct LocalizationTest : bw::testing::TextFixture {
  Localization& localization = engine->AddService<Localization>();
  void SetUp() override {
    TextFixture::SetUp();
    ASSERT_TRUE(localization.LoadText(kTerms, "test/terms.yaml"));
  }
  LocalizedText& LocalizedLabel(const std::string& term) {
    Text& label = Label("", {600, 100});
    auto& localized = label.GetObject().AddComponent<LocalizedText>();
    localized.SetTerm(term);
    return localized;
  }
};

}  // namespace

TEST_F(LocalizationTest, TranslatesWithPositionalAndNamedParameters) {
  EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"English", "Spanish"}));
  EXPECT_EQ(localization.Language(), "English");
  EXPECT_EQ(localization.Translate("Collect_Button"), "Collect");
  TermParameters offline;
  offline.arguments = {"2h 14m", "3.31M"};
  EXPECT_EQ(localization.Translate("Offline_Info", offline), "While you were away for 2h 14m, you earned 3.31M");
  TermParameters currency;
  currency.Set("CURRENCY_NAME", "Gold, Gems");
  EXPECT_EQ(localization.Translate("NotEnoughCurrency_Info", currency), "Not enough Gold, Gems!");
  // A translated parameter shows its translation when it is a term, and itself otherwise.
  EXPECT_EQ(localization.Format("{NAME}", TermParameters().Set("NAME", "Restaurant1", true)), "The Diner");
  EXPECT_EQ(localization.Format("{NAME}", TermParameters().Set("NAME", "Restaurant1")), "Restaurant1");
  EXPECT_EQ(localization.Format("{NAME}", TermParameters().Set("NAME", "Plain words", true)), "Plain words");
  // Places without a value stay as written.
  EXPECT_EQ(localization.Format("{0} {1} {OTHER} {", offline), "2h 14m 3.31M {OTHER} {");
  ASSERT_TRUE(localization.SetLanguage("Spanish"));
  EXPECT_EQ(localization.Translate("NotEnoughCurrency_Info", currency), "¡No tienes suficiente Gold, Gems!");
}

TEST_F(LocalizationTest, CategoriesAreThePrefixBeforeASlash) {
  EXPECT_EQ(localization.Terms("Tips"), (std::vector<std::string>{"Tips/Wash", "Tips/Smile"}));
  EXPECT_TRUE(localization.Terms("Nothing").empty());
}

TEST_F(LocalizationTest, MissingTermsAndBadFilesAreErrorsThatNameThem) {
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(localization.Translate("No_Such_Term"), "No_Such_Term");
  localization.SetLanguage("Spanish");
  EXPECT_EQ(localization.Translate("OnlyEnglish"), "Hello");  // falls back, but the gap is an error
  EXPECT_FALSE(localization.LoadText("Collect_Button: {English: Again}\nBroken: just text\n", "more/terms.yaml"));
  EXPECT_FALSE(localization.LoadText("A: {English: [unclosed", "bad/terms.yaml"));
  Log::SetSink(previous);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("No_Such_Term"), std::string::npos);
  EXPECT_NE(lines[1].find("OnlyEnglish has no Spanish"), std::string::npos);
  EXPECT_NE(lines[2].find("more/terms.yaml:1"), std::string::npos);
  EXPECT_NE(lines[2].find("already defined at test/terms.yaml:2"), std::string::npos);
  EXPECT_NE(lines[3].find("more/terms.yaml:2"), std::string::npos);
  EXPECT_NE(lines[4].find("bad/terms.yaml:1"), std::string::npos);
  EXPECT_EQ(Log::ErrorCount(), 5);
  EXPECT_EQ(localization.Gaps(), (std::vector<std::string>{"OnlyEnglish (Spanish)"}));
  Log::ResetErrorCount();
}

TEST_F(LocalizationTest, LanguageSwitchRaisesOnceAndLabelsFollow) {
  std::vector<std::string> heard;
  localization.OnLanguageChanged.Subscribe([&](const std::string& language) { heard.push_back(language); });
  LocalizedText& shown = LocalizedLabel("Collect_Button");
  LocalizedText& hidden = LocalizedLabel("Collect_Button");
  hidden.GetObject().SetActive(false);
  EXPECT_EQ(shown.GetComponent<Text>()->GetText(), "Collect");
  EXPECT_TRUE(localization.SetLanguage("Spanish"));
  EXPECT_TRUE(localization.SetLanguage("Spanish"));  // no change, no event
  EXPECT_FALSE(localization.SetLanguage("Klingon"));
  EXPECT_EQ(heard, (std::vector<std::string>{"Spanish"}));
  EXPECT_EQ(shown.GetComponent<Text>()->GetText(), "Recoger");
  // The hidden label catches up when shown.
  hidden.GetObject().SetActive(true);
  EXPECT_EQ(hidden.GetComponent<Text>()->GetText(), "Recoger");
  // Parameters follow too, translated ones in the new language.
  shown.SetTerm("NotEnoughCurrency_Info");
  shown.SetParameter("CURRENCY_NAME", "Restaurant1", true);
  EXPECT_EQ(shown.GetComponent<Text>()->GetText(), "¡No tienes suficiente El Comedor!");
  localization.SetLanguage("English");
  EXPECT_EQ(shown.GetComponent<Text>()->GetText(), "Not enough The Diner!");
}

TEST_F(LocalizationTest, LabelsDestroyedInsideTheLanguageChange) {
  LocalizedText& first = LocalizedLabel("Collect_Button");
  Object* firstObject = &first.GetObject();
  Object* doomed = nullptr;
  Object* lastObject = nullptr;
  // Heard after the first label and before the others: destroys the second label and the last one's Text.
  localization.OnLanguageChanged.Subscribe([&](const std::string&) {
    engine->DestroyNow(*doomed);
    engine->Destroy(*lastObject->GetComponent<Text>());
  });
  doomed = &LocalizedLabel("Collect_Button").GetObject();
  lastObject = &LocalizedLabel("Collect_Button").GetObject();
  localization.SetLanguage("Spanish");
  EXPECT_EQ(firstObject->GetComponent<Text>()->GetText(), "Recoger");
  EXPECT_EQ(lastObject->GetComponent<Text>(), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 1);  // the last label says it has no Text, and nothing else breaks
  Log::ResetErrorCount();
  engine->DestroyNow(*lastObject);
  localization.OnLanguageChanged.Clear();
  // A label destroyed, Text and all, by a handler heard just before its own; a later label still follows.
  Object* destroyed = nullptr;
  localization.OnLanguageChanged.Subscribe([&](const std::string&) { engine->DestroyNow(*destroyed); });
  destroyed = &LocalizedLabel("Collect_Button").GetObject();
  LocalizedText& after = LocalizedLabel("Collect_Button");
  localization.SetLanguage("English");
  EXPECT_EQ(after.GetComponent<Text>()->GetText(), "Collect");
}

TEST_F(LocalizationTest, ReadsTermsFilesFromAFolder) {
  const auto root = std::filesystem::temp_directory_path() / ("terms-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "shop");
  std::ofstream(root / "shop" / "terms.yaml") << "Shop_Title: {English: Shop, Spanish: Tienda}\n";
  std::ofstream(root / "shop" / "other.yaml") << "Ignored: {English: x}\n";
  Localization fresh;
  EXPECT_EQ(fresh.LoadFolder(root), 1);
  EXPECT_EQ(fresh.Translate("Shop_Title"), "Shop");
  EXPECT_FALSE(fresh.Has("Ignored"));
  std::filesystem::remove_all(root);
}
