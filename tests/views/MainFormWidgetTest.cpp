#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <functional>
#include <memory>

#include "Sjis.h"
#include "TempDir.h"
#include "app/MenuRouter.h"
#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"
#include "settings/GenRegist.h"
#include "views/MainFormWidget.h"
#include "views/UserFormWidget.h"

namespace corvel {
namespace {
using test::Sj;
using test::Utf;

QString Qt8(const char* utf8) {
  return QString::fromUtf8(utf8);
}
QString QtOf(const std::string& sjis) {
  return QString::fromStdString(Utf(sjis));
}

class TQuietUserInput : public IUserFormInput {
 public:
  void RequestUsers(int) override {}
  void TuneChannel(int) override {}
  void MonitorChannel(int) override {}
  void EndMonitor() override {}
  void EnterScramble(const std::string&) override {}
  void LeaveScramble() override {}
  void RequestRoomList() override {}
  void SendCommand(const std::string&) override {}
  void SelectID(const std::string&) override {}
  void FocusInput() override {}
};

// The main window and the user list window as the program assembles them, with their frames.
class FramesTest : public ::testing::Test {
 protected:
  FramesTest() {
    loop.SetExceptionHook([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        errors.push_back(x.what());
      }
    });
    main = std::make_unique<TMainForm>(settings, ui, loop, ids, &screens);
    users = std::make_unique<TUserForm>(
        TUserFormLinks{settings, loop, ui, ids, *main, input, &screens});
    main->SetWindows({users.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    main->OnTerminate = [this] { ++terminated; };
    router = std::make_unique<TMenuRouter>(
        *main, TMenuRouter::TTable{{"Version1", [this] { ++versions; }},
                                   {"ConnectMenu", [this] { ++connects; }},
                                   {"AwayMode", [this] { ++awayToggles; }},
                                   {"Help1", [] { throw std::runtime_error("no help file"); }}});
    mainFrame = std::make_unique<MainFormWidget>(*main, loop);
    userFrame = std::make_unique<UserFormWidget>(*users, *main, loop);
    Settle();
  }
  ~FramesTest() override {
    userFrame.reset();
    mainFrame.reset();
    router.reset();
    main->SetWindows({});
    users.reset();
    main.reset();
  }
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  QAction* MainAction(const char* name) { return mainFrame->MenuBar().Action(name); }
  QAction* UserAction(const char* name) { return userFrame->MenuBar().Action(name); }
  void Activate(QWidget& w) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  static void Save(QWidget& w, const char* file) {
    QDir().mkpath(CORVEL_SCREENSHOT_DIR);
    w.grab().save(QString(CORVEL_SCREENSHOT_DIR) + "/" + file);
  }
  // Every item under a menu of the bar, depth first.
  void ForEachItem(const std::string& parent, const std::function<void(const TMenuItem&)>& f) {
    for (const TMenuItem* item : main->Menu().Children(parent)) {
      f(*item);
      ForEachItem(item->name, f);
    }
  }
  // The bar shows the item as the model holds it.
  void ExpectShown(MainMenuBarWidget& bar, const std::string& name) {
    const TMenuItem& item = *main->Menu().Find(name);
    QAction* a = bar.Action(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->text(), QtOf(item.caption)) << name;
    EXPECT_EQ(a->isVisible(), item.visible) << name;
    EXPECT_EQ(a->isEnabled(), item.Usable()) << name;
    EXPECT_EQ(a->isChecked(), item.checked) << name;
    EXPECT_EQ(a->menu() != nullptr, item.submenu) << name;
    if (!item.submenu) {
      EXPECT_EQ(a->shortcut(), QtKeySequenceOf(item.shortCut)) << name;
    }
    // In its own menu.
    QAction* parent = bar.Action(item.parent);
    ASSERT_NE(parent, nullptr) << name;
    EXPECT_TRUE(parent->menu()->actions().contains(a)) << name;
  }

  const TFixedScreens screens{{{0, 0, 1600, 1200}}};
  test::TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  FakeEventLoop loop;
  THive hive{dir.File("registry.reg")};
  TRegSettings settings{hive};
  TPickData ids{folder, ui, loop};
  TQuietUserInput input;
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<TUserForm> users;
  std::unique_ptr<TMenuRouter> router;
  std::unique_ptr<MainFormWidget> mainFrame;
  std::unique_ptr<UserFormWidget> userFrame;
  std::vector<std::string> errors;
  int terminated = 0, versions = 0, connects = 0, awayToggles = 0;
};

TEST_F(FramesTest, WithTheDefaultsTheUserListCarriesTheMenuAndTheAppTitle) {
  EXPECT_FALSE(mainFrame->isVisible());
  ASSERT_TRUE(userFrame->isVisible());
  EXPECT_TRUE(userFrame->menuBar()->isVisible());
  EXPECT_EQ(userFrame->windowTitle(), Qt8("コルベル"));
  EXPECT_EQ(mainFrame->windowTitle(), Qt8("コルベル"));
  EXPECT_EQ(userFrame->pos(), QPoint(534, 0));
  EXPECT_EQ(userFrame->size(), QSize(266, 388));
  EXPECT_EQ(UserAction("UserFormVisible")->text(), Qt8("ユーザー一覧"));
  main->SetEngineName("EmTerm95");  // the application's title
  EXPECT_EQ(userFrame->windowTitle(), Qt8("コルベル for EmTerm95"));
  Save(*userFrame, "user-list-window-standing-in.png");
  // The menu bar takes the top of the frame; below it lies the list of the shown view.
  const QImage shot = userFrame->grab().toImage();
  const int barBottom = userFrame->menuBar()->geometry().bottom();
  EXPECT_GT(barBottom, 10);
  auto darkPixels = [&](int top, int bottom) {
    int dark = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixelColor(x, y).lightness() < 100) ++dark;
    return dark;
  };
  EXPECT_GT(darkPixels(0, barBottom), 100) << "the menus' captions";
  EXPECT_GT(userFrame->List().mapTo(userFrame.get(), QPoint(0, 0)).y(), barBottom);

  // The main window shown takes the menu back.
  main->MakeMainWindow();
  Settle();
  EXPECT_TRUE(mainFrame->isVisible());
  EXPECT_FALSE(userFrame->menuBar()->isVisible());
  EXPECT_EQ(userFrame->windowTitle(), Qt8("ﾕｰｻﾞｰ一覧ｳｨﾝﾄﾞｳ"));
  EXPECT_EQ(mainFrame->windowTitle(), Qt8("コルベル for EmTerm95"));
  EXPECT_EQ(mainFrame->pos(), QPoint(534, 32));
  EXPECT_EQ(mainFrame->size(), QSize(266, 257));
  EXPECT_EQ(MainAction("UserFormVisible")->text(), Qt8("ﾕｰｻﾞｰ一覧ｳｨﾝﾄﾞｳを表示(&U)"));
  Save(*mainFrame, "main-window.png");
  // An open menu, for the record.
  QMenu* show = MainAction("Show1")->menu();
  show->popup(mainFrame->mapToGlobal(QPoint(40, 20)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(show));
  Save(*show, "main-window-show-menu.png");
  show->hide();
}

TEST_F(FramesTest, EveryItemOfTheMenuModelIsInTheBarAsTheModelHoldsIt) {
  MainMenuBarWidget& bar = mainFrame->MenuBar();
  // The bar's menus in order; the one that only carries shortcuts is hidden.
  QStringList menus;
  for (QAction* a : bar.actions())
    if (a->isVisible()) menus << a->text();
  EXPECT_EQ(menus,
            (QStringList{Qt8("ﾌｧｲﾙ(&F)"), Qt8("表示(&V)"), Qt8("ﾃﾞｰﾀ(&D)"), Qt8("その他(&O)")}));
  EXPECT_FALSE(bar.Action("ForShortCut")->isVisible());
  EXPECT_EQ(bar.Action("PickPopup"), nullptr);
  int items = 0;
  for (const TMenuItem* root : main->Menu().BarMenus())
    ForEachItem(root->name, [&](const TMenuItem& item) {
      ExpectShown(bar, item.name);
      ExpectShown(userFrame->MenuBar(), item.name);
      ++items;
    });
  EXPECT_GT(items, 57);
  EXPECT_EQ(bar.Action("TerminalFormVisible")->shortcut().toString(), "Ctrl+T");
  EXPECT_EQ(bar.Action("Navigation")->text(), Qt8("自動ﾅﾋﾞｹﾞｰｼｮﾝ(&N)..."));
  EXPECT_FALSE(bar.Action("Navigation")->isEnabled());  // no action for it yet
  EXPECT_TRUE(bar.Action("AutoScrollMonitor")->isChecked());
  EXPECT_TRUE(bar.Action("ForCB")->isChecked());

  // The bar follows the model.
  main->EngineConnect();
  main->MakeAutoCheckMenu({{"/ust", true}, {"", false}});
  main->Menu().SetShortCutByName("Exit1", "Shift+Ctrl+F5");
  main->SetUsersRunning(true);
  router->Bind("Navigation", [] {});
  for (const char* name : {"ConnectMenu", "Timer1", "Timer2", "Exit1", "OnUser", "Navigation"}) {
    ExpectShown(bar, name);
    ExpectShown(userFrame->MenuBar(), name);
  }
  EXPECT_FALSE(bar.Action("ConnectMenu")->isEnabled());
  EXPECT_EQ(bar.Action("Timer1")->text(), "/ust");
  EXPECT_FALSE(bar.Action("Timer2")->isVisible());
  EXPECT_EQ(bar.Action("Exit1")->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F5));
  EXPECT_TRUE(bar.Action("Navigation")->isEnabled());
}

TEST_F(FramesTest, ChoosingAnItemReachesTheModelOrTheRouter) {
  main->MakeMainWindow();
  Settle();
  MainMenuBarWidget& bar = mainFrame->MenuBar();
  bar.Action("PageFormVisible")->trigger();
  EXPECT_TRUE(main->Settings().PageFormVisible);
  EXPECT_TRUE(bar.Action("PageFormVisible")->isChecked());
  bar.Action("Version1")->trigger();
  EXPECT_EQ(versions, 1);
  bar.Action("ForRT")->trigger();
  EXPECT_EQ(main->ChatMode(), 1);
  EXPECT_FALSE(bar.Action("ForCB")->isChecked());
  EXPECT_TRUE(bar.Action("ForRT")->isChecked());
  // Choosing the checked mode again leaves it checked: the model decides.
  bar.Action("ForRT")->trigger();
  EXPECT_TRUE(bar.Action("ForRT")->isChecked());
  // A disabled item does nothing.
  main->EngineConnect();
  bar.Action("ConnectMenu")->trigger();
  EXPECT_EQ(connects, 0);
  main->EngineDisconnect();
  bar.Action("ConnectMenu")->trigger();
  EXPECT_EQ(connects, 1);

  // Hiding the main window from its menu: the user list stands in, and its bar shows it again.
  bar.Action("MainFormVisible")->trigger();
  Settle();
  EXPECT_FALSE(mainFrame->isVisible());
  EXPECT_TRUE(userFrame->menuBar()->isVisible());
  EXPECT_FALSE(UserAction("MainFormVisible")->isChecked());
  // Hiding the user list now is refused.
  UserAction("UserFormVisible")->trigger();
  EXPECT_TRUE(userFrame->isVisible());
  EXPECT_TRUE(UserAction("UserFormVisible")->isChecked());
  EXPECT_EQ(ui.BoxTexts().size(), 1u);
  UserAction("MainFormVisible")->trigger();
  Settle();
  EXPECT_TRUE(mainFrame->isVisible());
  EXPECT_FALSE(userFrame->menuBar()->isVisible());
  bar.Action("UserFormVisible")->trigger();
  EXPECT_FALSE(userFrame->isVisible());
  bar.Action("UserFormVisible")->trigger();
  EXPECT_TRUE(userFrame->isVisible());
}

TEST_F(FramesTest, ShortcutsWorkInTheWindowThatCarriesTheMenu) {
  // Standing in, the user list's bar takes the shortcuts: Ctrl+I shows the main window.
  Activate(*userFrame);
  QTest::keyClick(userFrame.get(), Qt::Key_I, Qt::ControlModifier);
  Settle();
  EXPECT_TRUE(main->MainFormShown());
  EXPECT_TRUE(mainFrame->isVisible());
  Activate(*mainFrame);
  QTest::keyClick(mainFrame.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(main->Settings().PageFormVisible);
  // The hidden menu's shortcuts work too.
  QTest::keyClick(mainFrame.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(awayToggles, 1);
  // Unbound: nothing happens.
  QTest::keyClick(mainFrame.get(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_FALSE(main->Menu().Find("ResendPage")->Usable());
  // A reassigned shortcut replaces the built-in one.
  main->Menu().SetShortCutByName("PageFormVisible", "Alt+P");
  QTest::keyClick(mainFrame.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(main->Settings().PageFormVisible);
  QTest::keyClick(mainFrame.get(), Qt::Key_P, Qt::AltModifier);
  EXPECT_FALSE(main->Settings().PageFormVisible);
  // Three items with one shortcut: each press runs the model's choice, the first usable one.
  main->Menu().SetShortCutByName("Version1", "Alt+P");
  main->Menu().SetShortCutByName("AwayMode", "Alt+P");
  QTest::keyClick(mainFrame.get(), Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(main->Settings().PageFormVisible);
  QTest::keyClick(mainFrame.get(), Qt::Key_P, Qt::AltModifier);
  EXPECT_FALSE(main->Settings().PageFormVisible);
  EXPECT_EQ(versions, 0);
  EXPECT_EQ(awayToggles, 1);
  main->ToggleWindow("PageFormVisible");
  main->Menu().SetEnabledByName("PageFormVisible", false);  // now the version item is first
  QTest::keyClick(mainFrame.get(), Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(main->Settings().PageFormVisible);
  EXPECT_EQ(versions, 1);
  EXPECT_EQ(awayToggles, 1);
}

TEST_F(FramesTest, MinimisingAndKeepingOnTopReachTheWindows) {
  int minimised = 0;
  main->OnMinimize = [&] { ++minimised; };
  userFrame->showMinimized();
  Settle();
  EXPECT_EQ(minimised, 1);
  userFrame->showNormal();
  Settle();
  UserAction("ViewPriority")->trigger();
  EXPECT_TRUE(main->Settings().ViewPrior);
  EXPECT_TRUE(userFrame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(mainFrame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(userFrame->isVisible());
  EXPECT_FALSE(mainFrame->isVisible());
  UserAction("ViewPriority")->trigger();
  EXPECT_FALSE(userFrame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FramesTest, TheWindowLockMovesTheFramesTogether) {
  main->MakeMainWindow();
  Settle();
  mainFrame->MenuBar().Action("LockWindow")->trigger();
  ASSERT_TRUE(main->WindowLocked());
  userFrame->move(544, 5);  // the user drags the user list
  Settle();
  EXPECT_EQ(users->Bounds(), (TFormBounds{544, 5, 266, 388}));
  EXPECT_EQ(main->Settings().Left, 544);
  EXPECT_EQ(main->Settings().Top, 37);
  EXPECT_EQ(mainFrame->pos(), QPoint(544, 37));
  mainFrame->move(500, 40);  // and then the main window
  Settle();
  EXPECT_EQ(userFrame->pos(), QPoint(500, 8));
  EXPECT_EQ(users->Bounds().Left, 500);
  // Sizes are the windows' own.
  mainFrame->resize(300, 280);
  userFrame->resize(280, 400);
  Settle();
  EXPECT_EQ(main->Settings().Width, 300);
  EXPECT_EQ(main->Settings().Height, 280);
  EXPECT_EQ(users->Bounds(), (TFormBounds{500, 8, 280, 400}));
  EXPECT_EQ(mainFrame->pos(), QPoint(500, 40));
  // Unlocked, each moves alone.
  mainFrame->MenuBar().Action("LockWindow")->trigger();
  userFrame->move(10, 10);
  Settle();
  EXPECT_EQ(mainFrame->pos(), QPoint(500, 40));
}

TEST_F(FramesTest, ClosingFollowsTheModel) {
  main->MakeMainWindow();
  Settle();
  // The user list closed while the main window is shown: hidden, and unticked in the menu.
  EXPECT_FALSE(userFrame->close());
  EXPECT_FALSE(userFrame->isVisible());
  EXPECT_FALSE(MainAction("UserFormVisible")->isChecked());
  // The main window cannot go while the user list is hidden.
  EXPECT_FALSE(mainFrame->close());
  EXPECT_TRUE(mainFrame->isVisible());
  EXPECT_EQ(Utf(ui.BoxTexts().at(0)),
            "Pick画面とユーザー一覧画面を\r同時に非表示にすることはできません。");
  MainAction("UserFormVisible")->trigger();
  EXPECT_TRUE(userFrame->isVisible());
  // Closed, the main window hides and the user list stands in; closing that ends the program.
  EXPECT_FALSE(mainFrame->close());
  Settle();
  EXPECT_FALSE(mainFrame->isVisible());
  EXPECT_TRUE(userFrame->menuBar()->isVisible());
  EXPECT_EQ(terminated, 0);
  userFrame->close();
  EXPECT_EQ(terminated, 1);
}

TEST_F(FramesTest, TheApplicationEndingClosesTheFramesAndKeepsWhatTheyShowed) {
  main->MakeMainWindow();
  Settle();
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
  Settle();
  EXPECT_FALSE(mainFrame->isVisible());
  EXPECT_FALSE(userFrame->isVisible());
  EXPECT_TRUE(main->MainFormShown());
  EXPECT_TRUE(main->Settings().UserFormVisible);
  EXPECT_TRUE(users->Visible());
  EXPECT_EQ(terminated, 0);
  EXPECT_TRUE(ui.BoxTexts().empty());
}

TEST_F(FramesTest, AnExceptionOfAHandlerReachesTheLoopsHook) {
  UserAction("Help1")->trigger();
  EXPECT_EQ(errors, std::vector<std::string>{"no help file"});
  UserAction("Version1")->trigger();
  EXPECT_EQ(versions, 1);
}

TEST_F(FramesTest, RebuiltGroupItemsReplaceTheOldOnes) {
  QMenu* popup = mainFrame->MenuBar().PopupMenu("PickPopup");
  ASSERT_NE(popup, nullptr);
  auto captions = [&] {
    QStringList out;
    for (QAction* a : mainFrame->MenuBar().Action("GroupVisible")->menu()->actions())
      out << a->text();
    return out;
  };
  const QStringList before = captions();
  ASSERT_EQ(before.size(), 5);  // the groups A to E
  ASSERT_TRUE(ids.GroupMgr().AddGroup('H', Sj("趣味"), false));
  main->MakeGroupMenu();
  QStringList after = captions();
  ASSERT_EQ(after.size(), 6);
  EXPECT_EQ(after.back(), Qt8("趣味(&H)"));
  // A rebuilt item works like the first: choosing it switches the group's visibility.
  mainFrame->MenuBar().Action("GroupVisibleH")->trigger();
  EXPECT_FALSE(main->GroupVisible('H'));
  EXPECT_FALSE(mainFrame->MenuBar().Action("GroupVisibleH")->isChecked());
  main->MakeGroupMenu();
  EXPECT_FALSE(mainFrame->MenuBar().Action("GroupVisibleH")->isChecked());
}

// A menu opening shows what holds then, also what changed without a word to the menu: a check, an
// enabled item, a group defined meanwhile, the Ctrl key held over a list.
TEST_F(FramesTest, AMenuShowsWhatHoldsWhenItOpens) {
  MainMenuBarWidget& bar = mainFrame->MenuBar();
  main->Settings().PageFormVisible = true;  // behind the menu's back
  ASSERT_FALSE(MainAction("PageFormVisible")->isChecked());
  QMenu* show = MainAction("Show1")->menu();
  show->popup(QPoint(0, 0));
  EXPECT_TRUE(MainAction("PageFormVisible")->isChecked());
  EXPECT_TRUE(main->Menu().Find("PageFormVisible")->checked);
  show->hide();

  main->State().ChatMode = 2;
  QMenu* etc = MainAction("Etc1")->menu();
  etc->popup(QPoint(0, 0));
  EXPECT_TRUE(MainAction("ForCR")->isChecked());
  EXPECT_FALSE(MainAction("ForCB")->isChecked());
  etc->hide();

  ASSERT_TRUE(ids.GroupMgr().AddGroup('K', Sj("近所"), false));  // no menu rebuilt
  ASSERT_EQ(bar.Action("ChangeGroupK"), nullptr);
  main->DrawLine("AAA00001", "  1", false, "  12", " ", "a", "");
  ListGridWidget& list = mainFrame->List(TMainForm::TList::All);
  const QPoint at = list.visualRect(list.model()->index(0, 2)).center();
  QContextMenuEvent ctrlClick(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at),
                              Qt::ControlModifier);
  QApplication::sendEvent(list.viewport(), &ctrlClick);
  QMenu* popup = bar.PopupMenu("PickPopup");
  ASSERT_TRUE(popup->isVisible());
  ASSERT_NE(bar.Action("ChangeGroupK"), nullptr);
  EXPECT_EQ(bar.Action("ChangeGroupK")->text(), Qt8("近所(&K)"));
  EXPECT_TRUE(bar.Action("GroupVisibleK")->isChecked());
  EXPECT_TRUE(bar.Action("Remote1")->isVisible());
  EXPECT_TRUE(bar.Action("Operate")->isEnabled()) << "the clicked row is selected";
  popup->hide();
  QContextMenuEvent plainClick(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
  QApplication::sendEvent(list.viewport(), &plainClick);
  EXPECT_FALSE(bar.Action("Remote1")->isVisible());
  popup->hide();
}

// The pick lists of the main window, filled as a host listing fills them.
class PickListsTest : public FramesTest {
 protected:
  PickListsTest() {
    const TPickData::TLines profile{"profile text"};
    ids.AddData("AAA00001", Sj("登録者"), "", "", "A", true, false, nullptr, true, &profile);
    ids.AddData("CCC00003", Sj("登録C"), "", "", "C", false, false, nullptr, false, nullptr);
    main->MakeMainWindow();
    main->DrawLine("AAA00001", "  1", false, "  12", "A", Sj("はんどる１"), Sj("登録者"));
    main->DrawLine("BBB00002", "  2", false, "  12", " ", Sj("未登録の人"), "");
    main->DrawLine("CCC00003", "  3", false, "  7", "C", Sj("しー"), Sj("登録C"));
    mainFrame->resize(420, 300);
    Settle();
  }
  ListGridWidget& All() { return mainFrame->List(TMainForm::TList::All); }
  ListGridWidget& Picked() { return mainFrame->List(TMainForm::TList::Picked); }
  static QPoint RowPoint(ListGridWidget& list, int row, int column = 2) {
    return list.visualRect(list.model()->index(row, column)).center();
  }
  static QString Cell(ListGridWidget& list, int row, int column) {
    return list.model()->data(list.model()->index(row, column)).toString();
  }
};

TEST_F(PickListsTest, AListingFillsBothListsWithTheRowMarks) {
  ASSERT_TRUE(mainFrame->isVisible());
  EXPECT_EQ(All().model()->rowCount(), 3);
  ASSERT_EQ(Picked().model()->rowCount(), 2);
  EXPECT_EQ(Cell(All(), 1, TMainForm::ccHandle), Qt8("未登録の人"));
  EXPECT_EQ(Cell(Picked(), 0, TMainForm::ccID), "AAA00001");
  QStringList headers;
  for (int c = 0; c < TMainForm::ccCount; ++c)
    headers << All().model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"Job", Qt8("ﾁｬﾝﾈﾙ"), "ID", Qt8("ｸﾞﾙｰﾌﾟ"), Qt8("ﾊﾝﾄﾞﾙ"),
                                  Qt8("登録ﾊﾝﾄﾞﾙ")}));
  EXPECT_EQ(All().toolTip(), Qt8("全データリスト"));
  EXPECT_EQ(mainFrame->Boundary().handleWidth(), 4);
  EXPECT_EQ(All().height(), 100);  // AllViewerHeight
  // The profile (red) and automatic page/send (green) squares of the registered ID only.
  const QImage shot = Picked().viewport()->grab().toImage();
  const QRect first = Picked().visualRect(Picked().model()->index(0, 0));
  const QRect second = Picked().visualRect(Picked().model()->index(1, 0));
  EXPECT_EQ(QColor(shot.pixel(first.left() + 2, first.top() + 2)), QColor(Qt::red));
  EXPECT_EQ(QColor(shot.pixel(first.left() + 8, first.top() + 2)), QColor(Qt::green));
  EXPECT_NE(QColor(shot.pixel(second.left() + 2, second.top() + 2)), QColor(Qt::red));
  Save(*mainFrame, "main-window-pick-lists.png");
}

TEST_F(PickListsTest, AClickOnARowHandsItsIDOnAndAHeaderClickSorts) {
  std::vector<std::string> selected;
  main->OnSelectID = [&](const std::string& id) { selected.push_back(id); };
  QTest::mouseClick(All().viewport(), Qt::LeftButton, {}, RowPoint(All(), 2));
  EXPECT_EQ(selected, std::vector<std::string>{"CCC00003"});
  EXPECT_EQ(main->AllViewer().SelectedRows(), std::vector<int>{2});
  // The handle column, then reversed.
  QHeaderView* h = All().horizontalHeader();
  const QPoint handle(h->sectionViewportPosition(TMainForm::ccHandle) + 5, h->height() / 2);
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, handle);
  EXPECT_EQ(main->AllViewer().SortColumn(), TMainForm::ccHandle);
  QStringList shown;
  for (int r = 0; r < 3; ++r) shown << Cell(All(), r, TMainForm::ccHandle);
  EXPECT_EQ(shown, (QStringList{Qt8("しー"), Qt8("はんどる１"), Qt8("未登録の人")}));
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, handle);
  EXPECT_EQ(main->AllViewer().SortDirection(), -1);
  EXPECT_EQ(Cell(All(), 0, TMainForm::ccHandle), Qt8("未登録の人"));
  // The selection stays with its row.
  const int row = main->AllViewer().FindRow(TMainForm::ccID, "CCC00003");
  EXPECT_EQ(main->AllViewer().SelectedRows(), std::vector<int>{row});
  EXPECT_TRUE(All().selectionModel()->isRowSelected(row, {}));
}

TEST_F(PickListsTest, TheShowMenuHidesAndShowsTheListsAndTheChecksFollow) {
  QAction* all = MainAction("AllViewerVisible");
  EXPECT_TRUE(all->isChecked());
  all->trigger();
  EXPECT_FALSE(All().isVisible());
  EXPECT_TRUE(Picked().isVisible());
  EXPECT_FALSE(all->isChecked());
  MainAction("IDPickViewerVisible")->trigger();
  EXPECT_FALSE(Picked().isVisible());
  all->trigger();
  EXPECT_TRUE(All().isVisible());
  EXPECT_TRUE(all->isChecked());
  // A group switched off leaves the picked list at once.
  MainAction("IDPickViewerVisible")->trigger();
  mainFrame->MenuBar().PopupMenu("PickPopup");  // the group items live in the pop-up
  MainAction("GroupVisibleC")->trigger();
  EXPECT_EQ(Picked().model()->rowCount(), 1);
}

TEST_F(PickListsTest, AGroupChosenFromThePopupReachesTheIDStore) {
  QTest::mouseClick(All().viewport(), Qt::LeftButton, {}, RowPoint(All(), 1));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, RowPoint(All(), 1),
                         All().viewport()->mapToGlobal(RowPoint(All(), 1)));
  QApplication::sendEvent(All().viewport(), &menu);
  QMenu* popup = mainFrame->MenuBar().PopupMenu("PickPopup");
  ASSERT_TRUE(popup->isVisible());
  EXPECT_FALSE(mainFrame->MenuBar().Action("Remote1")->isVisible());
  Save(*popup, "main-window-pick-popup.png");
  mainFrame->MenuBar().Action("ChangeGroupB")->trigger();
  popup->hide();
  ASSERT_TRUE(ids.FindData("BBB00002"));
  EXPECT_EQ(ids.GetGroup(), "B");
  EXPECT_EQ(Cell(All(), 1, TMainForm::ccGroup), "B");
  EXPECT_EQ(Picked().model()->rowCount(), 3);
  // With Ctrl held the remote disconnect item shows.
  QContextMenuEvent ctrl(QContextMenuEvent::Mouse, RowPoint(All(), 1),
                         All().viewport()->mapToGlobal(RowPoint(All(), 1)), Qt::ControlModifier);
  QApplication::sendEvent(All().viewport(), &ctrl);
  EXPECT_TRUE(mainFrame->MenuBar().Action("Remote1")->isVisible());
  popup->hide();
}

TEST_F(PickListsTest, WidthsTheSplitterAndBoundsSurviveARestart) {
  QHeaderView* h = All().horizontalHeader();
  const QPoint edge(
      h->sectionViewportPosition(TMainForm::ccID) + h->sectionSize(TMainForm::ccID) - 1,
      h->height() / 2);
  QTest::mousePress(h->viewport(), Qt::LeftButton, {}, edge);
  QTest::mouseMove(h->viewport(), edge + QPoint(30, 0));
  QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, edge + QPoint(30, 0));
  const int width = main->AllViewer().ColumnWidth(TMainForm::ccID);
  EXPECT_GT(width, 50);
  // The boundary dragged 20 pixels up.
  QSplitterHandle* handle = mainFrame->Boundary().handle(1);
  const QPoint grip(handle->width() / 2, 1);
  QTest::mousePress(handle, Qt::LeftButton, {}, grip);
  QTest::mouseMove(handle, grip - QPoint(0, 20));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(0, 20));
  Settle();
  mainFrame->move(100, 120);
  Settle();
  // The program ends and starts again.
  userFrame.reset();
  mainFrame.reset();
  router.reset();
  main->SetWindows({});
  users.reset();
  main.reset();
  main = std::make_unique<TMainForm>(settings, ui, loop, ids, &screens);
  mainFrame = std::make_unique<MainFormWidget>(*main, loop);
  Settle();
  EXPECT_EQ(main->AllViewer().ColumnWidth(TMainForm::ccID), width);
  EXPECT_EQ(All().horizontalHeader()->sectionSize(TMainForm::ccID), width);
  EXPECT_EQ(main->Settings().AllViewerHeight, 80);
  EXPECT_EQ(All().height(), 80);
  EXPECT_EQ(mainFrame->pos(), QPoint(100, 120));
  EXPECT_EQ(mainFrame->size(), QSize(420, 300));
}

TEST_F(PickListsTest, WithARepaintIntervalTheViewsHearTheChangesOnceATick) {
  userFrame.reset();
  mainFrame.reset();
  router.reset();
  main->SetWindows({});
  users.reset();
  main.reset();
  settings.WriteRegInteger("Etc", "InvalidateTime", 100);
  main = std::make_unique<TMainForm>(settings, ui, loop, ids, &screens);
  main->MakeMainWindow();
  mainFrame = std::make_unique<MainFormWidget>(*main, loop);
  Settle();
  int resets = 0, inserts = 0;
  QObject::connect(All().model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(All().model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
  for (int i = 0; i < 50; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "QQQ%05d", i);
    main->DrawLine(id, std::to_string(i + 1), false, " 12", " ", "h", "");
  }
  EXPECT_EQ(inserts, 1) << "the first row is told at once, the others wait for the tick";
  EXPECT_EQ(All().model()->rowCount(), 1);
  loop.Advance(100);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(All().model()->rowCount(), 50);
  EXPECT_EQ(main->AllViewer().SelectedRows(), std::vector<int>{0});
  EXPECT_TRUE(All().selectionModel()->isRowSelected(0, {}));
  loop.Advance(100);
  EXPECT_EQ(resets, 1) << "nothing changed";
}

TEST_F(PickListsTest, BadInputLeavesUsableLists) {
  // Handles of 40 full-width characters, IDs that are no IDs, a listing of 10,000 rows.
  std::string longHandle;
  for (int i = 0; i < 40; ++i) longHandle += Sj("あ");
  main->DrawLine("not an id", "  9", false, "  12", "A", longHandle, longHandle);
  main->DrawLine("\x82\xa0\x82", "abc", false, "\xff", "\x81", longHandle, "");
  for (int i = 0; i < 10000; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "XYZ%05d", i);
    main->DrawLine(id, std::to_string(i % 999 + 1), false, " 12", i % 3 ? " " : "A", "h", "");
  }
  Settle();
  EXPECT_EQ(All().model()->rowCount(), main->AllViewer().RowCount());
  EXPECT_EQ(Picked().model()->rowCount(), main->PickedViewer().RowCount());
  const QImage shot = mainFrame->grab().toImage();
  EXPECT_FALSE(shot.isNull());
}

TEST(MenuShortCutText, KeysTranslateBothWays) {
  struct Case {
    const char* text;
    QKeySequence keys;
  } cases[] = {
      {"Ctrl+I", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"Shift+Ctrl+F5", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F5)},
      {"Alt+Del", QKeySequence(Qt::ALT | Qt::Key_Delete)},
      {"PgDn", QKeySequence(Qt::Key_PageDown)},
      {"Ctrl+BkSp", QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
      {"Enter", QKeySequence(Qt::Key_Return)},
      {"Ctrl+Tab", QKeySequence(Qt::CTRL | Qt::Key_Tab)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtKeySequenceOf(c.text), c.keys) << c.text;
    const QKeyCombination k = c.keys[0];
    EXPECT_EQ(ShortCutTextOf(k.key(), k.keyboardModifiers()), c.text);
  }
  EXPECT_TRUE(QtKeySequenceOf("").isEmpty());
  EXPECT_TRUE(QtKeySequenceOf("Ctrl+Banana").isEmpty());
  EXPECT_EQ(ShortCutTextOf(Qt::Key_Eacute, Qt::ControlModifier), "");
}

}  // namespace
}  // namespace corvel
