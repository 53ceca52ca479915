// Terms files, translation with parameters, the language switch, missing terms, and labels that follow the
// language, including labels destroyed while the switch is announced.
#include <unistd.h>

#include <fstream>

#include "TextFixture.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentCheck.h"
#include "engine/text/LocalizedText.h"

using namespace bw;

namespace {

// Exercises localisation against the small two-language table below, first through direct calls to
// the service, then through labels that show the outcome. Before each test the fixture loads the
// table into the engine's service, and LocalizedLabel pairs a Text with a LocalizedText, so a
// language switch can be read from what the label says. Tests that provoke errors count them
// through Log and reset that shared count before they end. The last two write content to a
// temporary folder and read it back through the asset store.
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
  // Members of the base are built before this one, so the engine already exists when the service
  // is added to it.
  Localization& localization = engine->AddService<Localization>();
  void SetUp() override {
    TextFixture::SetUp();
    ASSERT_TRUE(localization.LoadText(kTerms, "test/terms.yaml"));
  }
  // The Text starts empty, so whatever it shows later came from the term. The object belongs to
  // the scene; callers reach it, and its Text, through the returned component.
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
  // The comma and space inside the value check that it goes in whole, not split like a list.
  currency.Set("CURRENCY_NAME", "Gold, Gems");
  EXPECT_EQ(localization.Translate("NotEnoughCurrency_Info", currency), "Not enough Gold, Gems!");
  // A translated parameter shows its translation when it is a term, and itself otherwise.
  EXPECT_EQ(localization.Format("{NAME}", TermParameters().Set("NAME", "Restaurant1", true)), "The Diner");
  // Without the third argument the same value is plain text, even though a term of that name
  // exists.
  EXPECT_EQ(localization.Format("{NAME}", TermParameters().Set("NAME", "Restaurant1")), "Restaurant1");
  EXPECT_EQ(localization.Format("{NAME}", TermParameters().Set("NAME", "Plain words", true)), "Plain words");
  // Places without a value stay as written.
  EXPECT_EQ(localization.Format("{0} {1} {OTHER} {", offline), "2h 14m 3.31M {OTHER} {");
  // The parameters set above are used again after the switch, for they hold values and no
  // language.
  ASSERT_TRUE(localization.SetLanguage("Spanish"));
  EXPECT_EQ(localization.Translate("NotEnoughCurrency_Info", currency), "¡No tienes suficiente Gold, Gems!");
}

TEST_F(LocalizationTest, CategoriesAreThePrefixBeforeASlash) {
  // Tipsy begins with the same letters but has no slash, so it stays out. The order is that of the
  // table, not the alphabet: Wash comes before Smile.
  EXPECT_EQ(localization.Terms("Tips"), (std::vector<std::string>{"Tips/Wash", "Tips/Smile"}));
  EXPECT_TRUE(localization.Terms("Nothing").empty());
}

TEST_F(LocalizationTest, MissingTermsAndBadFilesAreErrorsThatNameThem) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the previous one is put back before the first ASSERT,
  // which could leave the test early and let a later log line reach a vector that is gone.
  auto previous = Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(localization.Translate("No_Such_Term"), "No_Such_Term");
  localization.SetLanguage("Spanish");
  EXPECT_EQ(localization.Translate("OnlyEnglish"), "Hello");  // falls back, but the gap is an error
  // One file gives two errors, a duplicate term on its first line and a term without languages on
  // its second, so reading goes on past the first mistake.
  EXPECT_FALSE(localization.LoadText("Collect_Button: {English: Again}\nBroken: just text\n", "more/terms.yaml"));
  EXPECT_FALSE(localization.LoadText("A: {English: [unclosed", "bad/terms.yaml"));
  Log::SetSink(previous);
  // One line for the unknown term, one for the gap, two for the second file and one for the
  // unclosed bracket. ASSERT, because the indexing below needs all five.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("No_Such_Term"), std::string::npos);
  EXPECT_NE(lines[1].find("OnlyEnglish has no Spanish"), std::string::npos);
  EXPECT_NE(lines[2].find("more/terms.yaml:1"), std::string::npos);
  EXPECT_NE(lines[2].find("already defined at test/terms.yaml:2"), std::string::npos);
  EXPECT_NE(lines[3].find("more/terms.yaml:2"), std::string::npos);
  EXPECT_NE(lines[4].find("bad/terms.yaml:1"), std::string::npos);
  EXPECT_EQ(Log::ErrorCount(), 5);
  // Only a known term lacking the current language is a gap; the unknown No_Such_Term is not
  // listed.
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
  // An unknown language is refused without an event and leaves Spanish in place, as the checks
  // below confirm.
  EXPECT_FALSE(localization.SetLanguage("Klingon"));
  EXPECT_EQ(heard, (std::vector<std::string>{"Spanish"}));
  EXPECT_EQ(shown.GetComponent<Text>()->GetText(), "Recoger");
  // The hidden label catches up when shown.
  hidden.GetObject().SetActive(true);
  EXPECT_EQ(hidden.GetComponent<Text>()->GetText(), "Recoger");
  // Parameters follow too, translated ones in the new language.
  shown.SetTerm("NotEnoughCurrency_Info");
  // Both layers are translated: the sentence comes from the label's term, and Restaurant1 is
  // looked up as a term of its own, giving El Comedor.
  shown.SetParameter("CURRENCY_NAME", "Restaurant1", true);
  EXPECT_EQ(shown.GetComponent<Text>()->GetText(), "¡No tienes suficiente El Comedor!");
  // Nothing is set on the label again, so it must have kept the parameter's term, not the Spanish
  // words made from it.
  localization.SetLanguage("English");
  EXPECT_EQ(shown.GetComponent<Text>()->GetText(), "Not enough The Diner!");
}

TEST_F(LocalizationTest, LabelsDestroyedInsideTheLanguageChange) {
  LocalizedText& first = LocalizedLabel("Collect_Button");
  Object* firstObject = &first.GetObject();
  // The handler captures these pointers by reference and subscribes before their objects exist.
  // They must be filled before the language changes, since it dereferences them.
  Object* doomed = nullptr;
  Object* lastObject = nullptr;
  // Heard after the first label and before the others: destroys the second label and the last one's Text.
  localization.OnLanguageChanged.Subscribe([&](const std::string&) {
    engine->DestroyNow(*doomed);
    engine->Destroy(*lastObject->GetComponent<Text>());
  });
  // Made after the handler subscribed, so both labels hear the change after it, when it has
  // already destroyed one of them and taken the other's Text.
  doomed = &LocalizedLabel("Collect_Button").GetObject();
  lastObject = &LocalizedLabel("Collect_Button").GetObject();
  localization.SetLanguage("Spanish");
  EXPECT_EQ(firstObject->GetComponent<Text>()->GetText(), "Recoger");
  EXPECT_EQ(lastObject->GetComponent<Text>(), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 1);  // the last label says it has no Text, and nothing else breaks
  Log::ResetErrorCount();
  engine->DestroyNow(*lastObject);
  // The handler must not run again, since both objects it points at are destroyed by now.
  localization.OnLanguageChanged.Clear();
  // A label destroyed, Text and all, by a handler heard just before its own; a later label still follows.
  Object* destroyed = nullptr;
  localization.OnLanguageChanged.Subscribe([&](const std::string&) { engine->DestroyNow(*destroyed); });
  destroyed = &LocalizedLabel("Collect_Button").GetObject();
  LocalizedText& after = LocalizedLabel("Collect_Button");
  // The language was Spanish until here, so this is a real change and the later label has to go
  // from Recoger to Collect.
  localization.SetLanguage("English");
  EXPECT_EQ(after.GetComponent<Text>()->GetText(), "Collect");
}

TEST_F(LocalizationTest, TermsFilesInContentAreCheckedForEveryLanguage) {
  // The process id keeps runs at the same time out of each other's folders.
  const auto root = std::filesystem::temp_directory_path() / ("terms-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "shop");
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before anything reads it.
  std::ofstream(root / "shop" / "terms.yaml")
      << "Shop_Title: {English: Shop, Spanish: Tienda}\nShop_Deal: {English: Deal}\n";
  std::ofstream(root / "shop" / "Other.yaml") << "type: StyleSheet\nstyles: {}\n";
  Localization fresh;
  // The result counts terms files, not terms: the file holds two terms and Other.yaml is passed
  // over. It lies in a subfolder, so the search goes below the root.
  EXPECT_EQ(fresh.LoadFolder(root), 1);
  EXPECT_EQ(fresh.Translate("Shop_Title"), "Shop");
  // The asset store leaves terms files to localisation, and the content check finds the gap.
  Assets& assets = engine->AddService<Assets>(*engine);
  assets.AddRoot(root);
  assets.CheckAll();
  EXPECT_TRUE(assets.ContentErrors().empty());
  std::vector<std::string> errors;
  for (auto& [name, check] : ContentChecks())
    if (name == "TermsInEveryLanguage") check(assets, errors);
  // The fixture's own OnlyEnglish gap is absent, so the check goes by the files under the store's
  // roots and not by the terms loaded in the engine.
  EXPECT_EQ(errors, (std::vector<std::string>{"term without a text: Shop_Deal (Spanish)"}));
  std::filesystem::remove_all(root);
}

TEST_F(LocalizationTest, LabelsReadFromContentCheckTheirTermsAndStyles) {
  const auto root = std::filesystem::temp_directory_path() / ("labels-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "ui");
  std::ofstream(root / "ui" / "Banner.yaml") << R"(object:
  name: Banner
  rect: {size: [600, 100]}
  components:
    - type: Text
      fontSize: 40
      alignment: Left
      outlineWidth: 4
      font: BannerFont
      styleSheet: BannerStyles
    - type: LocalizedText
      term: Collect_Button
)";
  std::ofstream(root / "ui" / "Broken.yaml") << R"(object:
  name: Broken
  components:
    - type: Text
    - type: LocalizedText
      term: Not_A_Term
)";
  // One file defines two assets, which the banner names as its font and its style sheet.
  std::ofstream(root / "ui" / "Text.yaml") << R"(assets:
  BannerFont: {type: Font, file: Mplus1-Bold.otf}
  BannerStyles: {type: StyleSheet, styles: {Loud: {size: 200%}}}
)";
  Assets& assets = engine->AddService<Assets>(*engine);
  assets.AddRoot(root);
  Object* banner = assets.InstantiateNow("Banner", nullptr, &scene);
  ASSERT_NE(banner, nullptr);
  Text* text = banner->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  // The banner's Text has no text of its own in the file, so this can only come from the term.
  EXPECT_EQ(text->GetText(), "Collect");
  EXPECT_FLOAT_EQ(text->OutlineWidth(), 4);
  // The rectangle is 600 wide about its centre, so its left edge is at -300 and the text starts at
  // -296.
  EXPECT_NEAR(text->TextBounds().min.x, -300 + 4, 0.01f);  // left-aligned, inset by the outline
  text->SetText("<style=loud>Big");
  // The style's 200% applies to the font size of 40, and the tag finds Loud although written in
  // lower case.
  EXPECT_FLOAT_EQ(text->Characters()[0].size, 80);
  EXPECT_TRUE(assets.ContentErrors().empty());
  // Broken.yaml was under the root all along, yet the errors were empty until now: the missing
  // term is found when the object is made.
  assets.InstantiateNow("Broken", nullptr, &scene);
  ASSERT_EQ(assets.ContentErrors().size(), 1u);
  EXPECT_NE(assets.ContentErrors()[0].find("Broken.yaml"), std::string::npos);
  EXPECT_NE(assets.ContentErrors()[0].find("missing term Not_A_Term"), std::string::npos);
  Log::ResetErrorCount();
  std::filesystem::remove_all(root);
}
