// The engine settings dialog driven as a user does, over installed engines: choosing another
// engine switches the link and shows that engine's targets; "OK" stores the fields.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Sjis.h"
#include "TempDir.h"
#include "WidgetTesting.h"
#include "engine/EngineTexts.h"
#include "engine/IniRegistry.h"
#include "engine/SelectLinkWidget.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Child;
using test::Click;
using test::Commit;
using test::Q;
using test::Sj;

class SelectLinkWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto cu = THiveRoot::CurrentUser;
    mkdir(dir.File("EmTerm").c_str(), 0700);
    mkdir(dir.File("EmTerm/Script").c_str(), 0700);
    hive.WriteString(cu, "Software\\Emsoft\\EmTerm\\Directory", "System", dir.File("EmTerm"));
    hive.WriteString(cu, "Software\\Emsoft\\EmTerm\\Directory", "EmTerm",
                     dir.File("EmTerm/Script"));
    for (const char* f : {"NIFTY.Emt", "PC-VAN.emt"})
      test::WriteFile(dir.File(std::string("EmTerm/Script/") + f), "x");
    const std::string hosts = "Software\\Hidemaruo\\HideTerm95\\Host\\";
    for (const std::string& h : {std::string(engine_text::kDialEntry), std::string("NIFTY"),
                                 std::string(engine_text::kTelnetEntry), Sj("ニフティ")})
      hive.CreateKey(cu, hosts + h);
    link.SetRegRoot("Software\\Tav\\Corvel");
  }
  // The texts of a drop-down's entries.
  static QStringList Entries(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
  // The label in front of the target list.
  static QString TargetLabel(QWidget* w) {
    for (QLabel* label : w->findChildren<QLabel*>())
      if (label->buddy() == Child<QComboBox>(w, "Select")) return label->text();
    return {};
  }
  std::string Stored(const std::string& engine, const char* name) const {
    THive fresh(dir.File("registry.reg"));
    return RegReadString(fresh, comm, engine, name, "(none)");
  }

  test::TTempDir dir;
  FakeEventLoop loop;
  std::string runFolder = [this] {
    mkdir(dir.File("run").c_str(), 0700);
    return dir.File("run");
  }();
  TIpcHub hub{loop, runFolder};
  THive hive{dir.File("registry.reg")};
  TScriptedUiServices ui;
  TEngineEnv env{loop, hub, hive, ui, dir.File("Windows")};
  TEngineLink link{env};
  const std::string comm = "Software\\Tav\\Corvel\\CommEngine";
};

TEST_F(SelectLinkWidgetTest, ChoosingAnEngineShowsItsTargetsAndOkStoresTheFields) {
  TSelectForm form(link);
  test::WhenModal([this](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), Q("通信エンジンの設定"));
    EXPECT_TRUE(Child<QRadioButton>(w, "Engine0")->isChecked());
    EXPECT_EQ(Child<QRadioButton>(w, "Engine1")->text(), Q("秀Term Evolution"));
    EXPECT_EQ(TargetLabel(w), Q("emtﾌｧｲﾙ(&S)"));
    EXPECT_EQ(Entries(Child<QComboBox>(w, "Select")),
              (QStringList{Q("NIFTY.Emt"), Q("PC-VAN.emt")}));
    EXPECT_TRUE(Child<QLineEdit>(w, "Macro")->isEnabled());
    auto* select = Child<QComboBox>(w, "Select");
    select->setFocus();
    QTest::keyClick(select, Qt::Key_Down);  // "NIFTY.Emt"
    QTest::keyClick(select, Qt::Key_Down);  // "PC-VAN.emt"
    Commit(Child<QLineEdit>(w, "Macro"), Q("chat.mac"));
    Commit(Child<QLineEdit>(w, "Access"), Q("-3"));

    Click(Child<QRadioButton>(w, "Engine1"));
    EXPECT_EQ(link.EngineIndex(), 1);
    // The fields went to the engine that was left, a negative access number as 0.
    EXPECT_EQ(Stored("EmTerm95", "Select"), "PC-VAN.emt");
    EXPECT_EQ(Stored("EmTerm95", "Macro"), "chat.mac");
    EXPECT_EQ(Stored("EmTerm95", "Access"), "0");
    EXPECT_EQ(TargetLabel(w), Q("接続ﾎｽﾄ(&S)"));
    EXPECT_EQ(Entries(Child<QComboBox>(w, "Select")), (QStringList{Q("NIFTY"), Q("ニフティ")}));
    EXPECT_FALSE(Child<QLineEdit>(w, "Macro")->isEnabled()) << "a macro is EmTerm's only";
    select->setFocus();
    QTest::keyClick(select, Qt::Key_Down);
    QTest::keyClick(select, Qt::Key_Down);
    EXPECT_EQ(select->currentText(), Q("ニフティ"));
    test::Clear(Child<QLineEdit>(w, "Access"));
    Commit(Child<QLineEdit>(w, "Access"), Q("2"));
    test::Shoot(w, "engine_settings.png");
    Click(Child<QPushButton>(w, "OKButton"));
  });
  EXPECT_TRUE(RunEngineSettings(form, loop));
  EXPECT_EQ(link.EngineIndex(), 1);
  EXPECT_EQ(Stored(Sj("秀Term Evolution"), "Select"), Sj("ニフティ"));
  EXPECT_EQ(Stored(Sj("秀Term Evolution"), "Access"), "2");
}

TEST_F(SelectLinkWidgetTest, OpensOnTheEngineTheLinkUsesNowAndCancelStoresNothing) {
  TSelectForm form(link);  // filled while the link was still on EmTerm
  RegWriteString(hive, comm, Sj("秀Term Evolution"), "Select", "NIFTY");
  link.SetEngineIndex(1);
  test::WhenModal([](QWidget* w) {
    EXPECT_TRUE(Child<QRadioButton>(w, "Engine1")->isChecked());
    EXPECT_EQ(Child<QComboBox>(w, "Select")->currentText(), Q("NIFTY"));
    test::Clear(Child<QComboBox>(w, "Select"));
    Commit(Child<QComboBox>(w, "Select"), Q("other"));
    Click(Child<QPushButton>(w, "CancelButton"));
  });
  EXPECT_FALSE(RunEngineSettings(form, loop));
  EXPECT_EQ(Stored(Sj("秀Term Evolution"), "Select"), "NIFTY");
  EXPECT_EQ(Stored("EmTerm95", "Select"), "(none)") << "nothing went to the engine of the start";
}

}  // namespace
}  // namespace corvel
