#include "app/FirstConfigWidget.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/Codec.h"
#include "platform/QtText.h"

namespace corvel {
namespace {
QLabel* Note(const QString& text, QWidget* buddy = nullptr) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  if (buddy) label->setBuddy(buddy);
  return label;
}

// A panel: its contents above, its buttons at the bottom right.
QWidget* Panel(QLayout* contents, std::initializer_list<QPushButton*> buttons) {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(contents);
  column->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  column->addLayout(row);
  return panel;
}

QPushButton* Button(const QString& text, const char* name) {
  auto* b = new QPushButton(text);
  b->setObjectName(QString::fromLatin1(name));
  b->setMinimumWidth(88);
  return b;
}

}  // namespace

FirstConfigWidget::FirstConfigWidget(TFirstConfigForm& form, TEventLoop& loop, QWidget* parent)
    : QDialog(parent), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("FirstConfigForm"));
  setWindowTitle(QtText(TFirstConfigForm::Caption()));
  Build();
  changed_ = TScopedConnection(form_.OnChanged, [this] { Sync(); });
  Sync();
}

FirstConfigWidget::~FirstConfigWidget() = default;

int FirstConfigWidget::ShownPanel() const {
  return stack_->currentIndex() + 1;
}

void FirstConfigWidget::Forward(const std::function<void()>& work) {
  if (!syncing_) loop_.Guard(work);
}

void FirstConfigWidget::Build() {
  auto* layout = new QHBoxLayout(this);
  // The step the user is at, on the left.
  steps_ = new QLabel;
  auto* steps = steps_;
  steps->setObjectName(QStringLiteral("Steps"));
  steps->setTextFormat(Qt::RichText);
  steps->setFrameShape(QFrame::StyledPanel);
  steps->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  steps->setMargin(10);
  steps->setMinimumWidth(140);
  layout->addWidget(steps);

  stack_ = new QStackedWidget;
  stack_->addWidget(BuildIDPanel());
  stack_->addWidget(BuildMoreIDsPanel());
  stack_->addWidget(BuildPlacePanel());
  stack_->addWidget(BuildHandlePanel());
  stack_->addWidget(BuildDonePanel());
  layout->addWidget(stack_, 1);
  setMinimumSize(500, 320);
}

QWidget* FirstConfigWidget::BuildIDPanel() {
  idEdit_ = new QLineEdit;
  idEdit_->setObjectName(QStringLiteral("IDEdit"));
  idEdit_->setMaxLength(20);
  kakin_ = new QListWidget;
  kakin_->setObjectName(QStringLiteral("Kakin"));
  for (const std::string& course : form_.CourseNames()) kakin_->addItem(QtText(course));
  next1_ = Button(QStringLiteral("次へ"), "Next1");
  cancel_ = Button(QStringLiteral("キャンセル"), "CancelButton");

  auto* contents = new QVBoxLayout;
  contents->addWidget(Note(QStringLiteral("1. NIFTY SERVEのＩＤを入力してください(&I)"), idEdit_));
  contents->addWidget(idEdit_);
  contents->addSpacing(8);
  contents->addWidget(Note(QStringLiteral("2. 料金コースを選択してください(&C)"), kakin_));
  contents->addWidget(kakin_);

  connect(idEdit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { Forward([&] { form_.SetIDText(SjisText(text)); }); });
  connect(kakin_, &QListWidget::currentRowChanged, this,
          [this](int row) { Forward([&] { form_.SelectCourse(row); }); });
  connect(next1_, &QPushButton::clicked, this, [this] { Forward([&] { form_.Next1(); }); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Forward([&] { form_.Cancel(); }); });
  return Panel(contents, {next1_, cancel_});
}

QWidget* FirstConfigWidget::BuildMoreIDsPanel() {
  entered_ = new QLabel;
  entered_->setObjectName(QStringLiteral("EnteredIDs"));
  entered_->setWordWrap(true);
  yes_ = Button(QStringLiteral("する(&Y)"), "YesButton");
  no_ = Button(QStringLiteral("しない(&N)"), "NoButton");

  auto* contents = new QVBoxLayout;
  contents->addWidget(entered_);
  contents->addSpacing(12);
  contents->addWidget(Note(QStringLiteral("他にもＩＤを追加しますか？")));
  connect(yes_, &QPushButton::clicked, this, [this] { Forward([&] { form_.MoreIDs(); }); });
  connect(no_, &QPushButton::clicked, this, [this] { Forward([&] { form_.NoMoreIDs(); }); });
  return Panel(contents, {yes_, no_});
}

QWidget* FirstConfigWidget::BuildPlacePanel() {
  cb_ = new QRadioButton(QStringLiteral("CBをメインに利用する(&C)"));
  cb_->setObjectName(QStringLiteral("CBButton"));
  rt_ = new QRadioButton(QStringLiteral("RTをメインに利用する(&R)"));
  rt_->setObjectName(QStringLiteral("RTButton"));
  band_ = new QComboBox;
  band_->setObjectName(QStringLiteral("Band"));
  for (const std::string& band : TFirstConfigForm::BandNames()) band_->addItem(QtText(band));
  forum_ = new QLineEdit;
  forum_->setObjectName(QStringLiteral("Forum"));
  next3_ = Button(QStringLiteral("次へ(&N)"), "Next3");

  auto* contents = new QVBoxLayout;
  contents->addWidget(Note(QStringLiteral("主に利用するチャットの場所を選んでください。")));
  contents->addSpacing(8);
  contents->addWidget(cb_);
  auto* bandRow = new QHBoxLayout;
  bandRow->addSpacing(24);
  bandRow->addWidget(band_, 1);
  contents->addLayout(bandRow);
  contents->addSpacing(8);
  contents->addWidget(rt_);
  auto* forumRow = new QHBoxLayout;
  forumRow->addSpacing(24);
  forumRow->addWidget(new QLabel(QStringLiteral("フォーラムの略称")));
  forumRow->addWidget(forum_, 1);
  contents->addLayout(forumRow);

  connect(cb_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Forward([&] { form_.ChooseCB(); });
  });
  connect(rt_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Forward([&] { form_.ChooseRT(); });
  });
  connect(band_, &QComboBox::currentIndexChanged, this,
          [this](int index) { Forward([&] { form_.SelectBand(index); }); });
  connect(forum_, &QLineEdit::textChanged, this,
          [this](const QString& text) { Forward([&] { form_.SetForumText(SjisText(text)); }); });
  connect(next3_, &QPushButton::clicked, this, [this] { Forward([&] { form_.Next3(); }); });
  return Panel(contents, {next3_});
}

QWidget* FirstConfigWidget::BuildHandlePanel() {
  handle_ = new QLineEdit;
  handle_->setObjectName(QStringLiteral("Handlename"));
  next4_ = Button(QStringLiteral("次へ(&N)"), "Next4");

  auto* contents = new QVBoxLayout;
  contents->addWidget(Note(QStringLiteral("ハンドル名を入力してください(&H)"), handle_));
  contents->addWidget(handle_);
  connect(handle_, &QLineEdit::textChanged, this,
          [this](const QString& text) { Forward([&] { form_.SetHandleText(SjisText(text)); }); });
  connect(next4_, &QPushButton::clicked, this, [this] { Forward([&] { form_.Next4(); }); });
  return Panel(contents, {next4_});
}

QWidget* FirstConfigWidget::BuildDonePanel() {
  finish_ = Button(QStringLiteral("完了(&X)"), "FinishButton");
  auto* contents = new QVBoxLayout;
  contents->addWidget(Note(
      QStringLiteral("初期設定はこれで終わりです。\n\n"
                     "使用する通信ソフトを、NIFTY SERVEに接続できるように設定してください。\n\n"
                     "そのあと「自動ナビゲーション」で「NIFTY SERVEへの接続から行う」をチェックして"
                     "実行すると、NIFTY SERVEへの接続からチャットへの入室までを自動で行います。")));
  connect(finish_, &QPushButton::clicked, this, [this] { Forward([&] { form_.Finish(); }); });
  return Panel(contents, {finish_});
}

void FirstConfigWidget::Sync() {
  syncing_ = true;
  const int panel = static_cast<int>(form_.Panel());
  stack_->setCurrentIndex(panel - 1);
  static const char* const kSteps[] = {"ＩＤと料金コース", "ＩＤの追加", "利用する場所",
                                       "ハンドル名", "完了"};
  QString steps;
  for (int i = 0; i < 5; ++i) {
    const QString step = QString::fromUtf8(kSteps[i]);
    steps += i + 1 == panel ? QStringLiteral("<p><b>▶ %1</b></p>").arg(step)
                            : QStringLiteral("<p>　%1</p>").arg(step);
  }
  steps_->setText(steps);

  ShowText(idEdit_, form_.IDText());
  if (kakin_->currentRow() != form_.CourseIndex() && form_.CourseIndex() < kakin_->count())
    kakin_->setCurrentRow(form_.CourseIndex());
  next1_->setEnabled(form_.Next1Enabled());
  cancel_->setVisible(form_.CancelVisible());

  QString ids;
  for (const TFirstConfigForm::TEntry& e : form_.Entries()) {
    const auto& courses = form_.CourseNames();
    ids += QtText(e.id);
    if (e.course >= 0 && e.course < static_cast<int>(courses.size()))
      ids += QStringLiteral("　（") + QtText(courses[e.course]) + QStringLiteral("）");
    ids += QLatin1Char('\n');
  }
  entered_->setText(QStringLiteral("入力したＩＤ：\n") + ids);

  cb_->setChecked(form_.CBChosen());
  rt_->setChecked(!form_.CBChosen());
  band_->setEnabled(form_.BandEnabled());
  if (band_->currentIndex() != form_.BandIndex()) band_->setCurrentIndex(form_.BandIndex());
  forum_->setEnabled(form_.ForumEnabled());
  ShowText(forum_, form_.ForumText());
  next3_->setEnabled(form_.Next3Enabled());

  ShowText(handle_, form_.HandleText());
  next4_->setEnabled(form_.Next4Enabled());

  // Enter presses the panel's forward button; a new panel takes the focus to its first field.
  QPushButton* const defaults[] = {next1_, no_, next3_, next4_, finish_};
  QWidget* const firsts[] = {idEdit_, no_, form_.CBChosen() ? static_cast<QWidget*>(band_) : forum_,
                             handle_, finish_};
  for (QPushButton* b : defaults) b->setDefault(false);
  defaults[panel - 1]->setDefault(true);
  if (focusedPanel_ != panel) {
    focusedPanel_ = panel;
    firsts[panel - 1]->setFocus(Qt::OtherFocusReason);
  }
  syncing_ = false;
  if (form_.Closed()) accept();
}

bool RunFirstConfig(TFirstConfigForm& form, TEventLoop& loop, QWidget* parent) {
  FirstConfigWidget window(form, loop, parent);
  window.exec();
  return form.Closed();
}

}  // namespace corvel
