#include "app/Config2Widget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/Codec.h"
#include "platform/QtText.h"
#include "platform/QtShown.h"

namespace corvel {
namespace {
// A list's entries and its edit text; the entries are replaced only when they changed.
void ShowList(QComboBox* box, const std::vector<std::string>& items, const std::string& text) {
  QStringList entries;
  for (const std::string& item : items) entries << QtText(item);
  QStringList shown;
  for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
  if (shown != entries) {
    box->clear();
    box->addItems(entries);
  }
  if (!box->isEditable()) return;
  // The list's cursor stays on the entry the text names, so that the arrow keys move from it.
  const int row = box->findText(QtText(text), Qt::MatchExactly);
  if (row >= 0 && box->currentIndex() != row) box->setCurrentIndex(row);
  if (box->currentText() != QtText(text)) box->setEditText(QtText(text));
}

}  // namespace

Config2Widget::Config2Widget(TConfig2Form& form, TEventLoop& loop, QWidget* parent)
    : QDialog(parent), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("Config2Form"));
  Build();
  changed_ = TScopedConnection(form_.OnChanged, [this] { Sync(); });
  caption_ = TScopedConnection(form_.OnCaptionChanged, [this] { SyncCaption(); });
  SyncCaption();
  Sync();
}

Config2Widget::~Config2Widget() = default;

void Config2Widget::Forward(const std::function<void()>& work) {
  if (!syncing_) loop_.Guard(work);
}

QCheckBox* Config2Widget::Check(const QString& text, const char* name, bool TConfig2Form::*field) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString::fromLatin1(name));
  connect(box, &QCheckBox::toggled, this,
          [this, field](bool on) { Forward([&] { form_.*field = on; }); });
  return box;
}

QLineEdit* Config2Widget::Edit(const char* name, std::string TConfig2Form::*field) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  connect(edit, &QLineEdit::textChanged, this,
          [this, field](const QString& text) { Forward([&] { form_.*field = SjisText(text); }); });
  return edit;
}

void Config2Widget::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Where the engine connects to, and its settings.
  auto* targetRow = new QHBoxLayout;
  target_ = new QLabel;
  target_->setObjectName(QStringLiteral("TargetLabel"));
  engineButton_ = new QPushButton(QStringLiteral("通信ソフトの設定(&T)..."));
  engineButton_->setObjectName(QStringLiteral("EngineButton"));
  engineButton_->setAutoDefault(false);
  targetRow->addWidget(target_, 1);
  targetRow->addWidget(engineButton_);
  layout->addLayout(targetRow);
  connect(engineButton_, &QPushButton::clicked, this,
          [this] { Forward([&] { form_.OpenEngineSettings(); }); });

  // Who goes where.
  auto* place = new QGridLayout;
  myID_ = new QComboBox;
  myID_->setObjectName(QStringLiteral("MyID"));
  myID_->setEditable(true);
  forum_ = new QComboBox;
  forum_->setObjectName(QStringLiteral("ForumName"));
  forum_->setEditable(true);
  forum_->setMinimumWidth(240);
  auto* idLabel = new QLabel(QStringLiteral("ＩＤ(&I)"));
  idLabel->setBuddy(myID_);
  auto* forumLabel = new QLabel(QStringLiteral("行き先(&F)"));
  forumLabel->setBuddy(forum_);
  place->addWidget(idLabel, 0, 0);
  place->addWidget(myID_, 0, 1);
  place->addWidget(forumLabel, 1, 0);
  place->addWidget(forum_, 1, 1);
  place->setColumnStretch(1, 1);
  layout->addLayout(place);
  connect(myID_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { Forward([&] { form_.MyID = SjisText(text); }); });
  connect(forum_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { Forward([&] { form_.SetForumText(SjisText(text)); }); });
  connect(forum_, &QComboBox::activated, this, [this](int index) {
    const QString text = forum_->itemText(index);
    Forward([&] { form_.ChooseForum(SjisText(text)); });
  });

  // The way there.
  auto* way = new QGroupBox(QStringLiteral("接続と移動"));
  auto* wayGrid = new QGridLayout(way);
  executed_ =
      Check(QStringLiteral("NIFTY SERVEへの接続から行う(&C)"), "ExeCuted", &TConfig2Form::ExeCuted);
  hello_ = Check(QStringLiteral("helloで接続し直す(&L)"), "Hello", &TConfig2Form::Hello);
  pass_ = Edit("pass", &TConfig2Form::pass);
  pass_->setEchoMode(QLineEdit::Password);
  passLabel_ = new QLabel(QStringLiteral("パスワード(&P)"));
  passLabel_->setBuddy(pass_);
  withSlash_ = Check(QStringLiteral("今いる場所から /e で出て移動する(&E)"), "withSlash",
                     &TConfig2Form::withSlash);
  goBill_ =
      Check(QStringLiteral("課金・残り時間を正確に計算する"), "GoBill", &TConfig2Form::GoBill);
  wayGrid->addWidget(executed_, 0, 0, 1, 3);
  wayGrid->addWidget(hello_, 1, 0);
  wayGrid->addWidget(passLabel_, 1, 1);
  wayGrid->addWidget(pass_, 1, 2);
  wayGrid->addWidget(withSlash_, 2, 0, 1, 3);
  wayGrid->addWidget(goBill_, 3, 0, 1, 3);
  wayGrid->setColumnStretch(2, 1);
  layout->addWidget(way);

  // How to enter.
  auto* entry = new QGroupBox(QStringLiteral("入室"));
  auto* entryGrid = new QGridLayout(entry);
  goScramble_ =
      Check(QStringLiteral("スクランブルコード(&S)"), "GoScramble", &TConfig2Form::GoScramble);
  scrambleCode_ = Edit("ScrambleCode", &TConfig2Form::ScrambleCode);
  goHandle_ = Check(QStringLiteral("ハンドル名(&H)"), "GoHandle", &TConfig2Form::GoHandle);
  handleName_ = Edit("HandleName", &TConfig2Form::HandleName);
  goChannel_ = new QCheckBox(QStringLiteral("チャンネル・部屋番号(&N)"));
  goChannel_->setObjectName(QStringLiteral("GoChannel"));
  channelCode_ = new QSpinBox;
  channelCode_->setObjectName(QStringLiteral("ChannelCode"));
  channelCode_->setRange(1, 999);
  userCheck_ = Check(QStringLiteral("ユーザーチェック(&U)"), "UserCheck", &TConfig2Form::UserCheck);
  userCheckList_ = new QComboBox;
  userCheckList_->setObjectName(QStringLiteral("UserCheckList"));
  notEnterRT_ = Check(QStringLiteral("フォーラムに移動するだけで会議室には入らない(&R)"),
                      "NotEnterRT", &TConfig2Form::NotEnterRT);
  createRoom_ =
      Check(QStringLiteral("部屋を作成する(&M)"), "CreateRoom", &TConfig2Form::CreateRoom);
  roomTitle_ = Edit("RoomTitle", &TConfig2Form::RoomTitle);
  roomTitleLabel_ = new QLabel(QStringLiteral("部屋の名前"));
  roomTitleLabel_->setBuddy(roomTitle_);
  entryGrid->addWidget(goScramble_, 0, 0);
  entryGrid->addWidget(scrambleCode_, 0, 1);
  entryGrid->addWidget(goHandle_, 1, 0);
  entryGrid->addWidget(handleName_, 1, 1);
  entryGrid->addWidget(goChannel_, 2, 0);
  entryGrid->addWidget(channelCode_, 2, 1, Qt::AlignLeft);
  entryGrid->addWidget(userCheck_, 3, 0);
  entryGrid->addWidget(userCheckList_, 3, 1);
  entryGrid->addWidget(notEnterRT_, 4, 0, 1, 2);
  entryGrid->addWidget(createRoom_, 5, 0);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(roomTitleLabel_);
  titleRow->addWidget(roomTitle_, 1);
  entryGrid->addLayout(titleRow, 5, 1);
  entryGrid->setColumnStretch(1, 1);
  layout->addWidget(entry);
  connect(goChannel_, &QCheckBox::toggled, this, [this](bool on) {
    const int channel = channelCode_->value();
    Forward([&] {
      form_.GoChannel = on;
      form_.ChannelCode = channel;  // the number shown is the one that counts
    });
  });
  connect(channelCode_, &QSpinBox::valueChanged, this,
          [this](int value) { Forward([&] { form_.ChannelCode = value; }); });
  connect(userCheckList_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) Forward([&] { form_.UserCheckIndex = index; });
  });
  // An entry field is open while its box is ticked.
  const std::pair<QCheckBox*, QWidget*> pairs[] = {{hello_, pass_},
                                                   {goScramble_, scrambleCode_},
                                                   {goHandle_, handleName_},
                                                   {goChannel_, channelCode_},
                                                   {userCheck_, userCheckList_},
                                                   {createRoom_, roomTitle_}};
  for (auto [box, field] : pairs)
    connect(box, &QCheckBox::toggled, field,
            [this, field](bool on) { field->setEnabled(on && form_.ControlsEnabled()); });

  auto* buttons = new QHBoxLayout;
  go_ = new QPushButton(QStringLiteral("Ｇo!(&O)"));
  go_->setObjectName(QStringLiteral("GoButton"));
  go_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  cancel_->setAutoDefault(false);
  for (QPushButton* b : {go_, cancel_}) b->setMinimumWidth(96);
  buttons->addStretch(1);
  buttons->addWidget(go_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(go_, &QPushButton::clicked, this, [this] { Forward([&] { form_.Go(); }); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Forward([&] { form_.Cancel(); }); });
}

void Config2Widget::SyncCaption() {
  setWindowTitle(QtText(form_.Caption()));
}

void Config2Widget::Sync() {
  syncing_ = true;
  const std::string target = form_.ConnectionTarget();
  target_->setText(QStringLiteral("接続先：") +
                   (target.empty() ? QStringLiteral("（指定されていません）") : QtText(target)));
  ShowList(myID_, form_.IDList(), form_.MyID);
  ShowList(forum_, form_.ForumList(), form_.ForumName);

  executed_->setChecked(form_.ExeCuted);
  withSlash_->setChecked(form_.withSlash);
  goBill_->setChecked(form_.GoBill);
  hello_->setChecked(form_.Hello);
  ShowText(pass_, form_.pass);
  goScramble_->setChecked(form_.GoScramble);
  ShowText(scrambleCode_, form_.ScrambleCode);
  goHandle_->setChecked(form_.GoHandle);
  ShowText(handleName_, form_.HandleName);
  goChannel_->setChecked(form_.GoChannel);
  if (form_.ChannelCode >= 1) channelCode_->setValue(form_.ChannelCode);
  userCheck_->setChecked(form_.UserCheck);
  ShowList(userCheckList_, form_.UserCheckList(), "");
  if (form_.UserCheckIndex >= 0 && form_.UserCheckIndex < userCheckList_->count())
    userCheckList_->setCurrentIndex(form_.UserCheckIndex);
  notEnterRT_->setChecked(form_.NotEnterRT);
  createRoom_->setChecked(form_.CreateRoom);
  ShowText(roomTitle_, form_.RoomTitle);

  // The controls of one destination only.
  notEnterRT_->setVisible(form_.NotEnterRTVisible());
  for (QWidget* w : {static_cast<QWidget*>(createRoom_), static_cast<QWidget*>(roomTitleLabel_),
                     static_cast<QWidget*>(roomTitle_)})
    w->setVisible(form_.CreateRoomVisible());

  // Everything but cancel rests while navigating.
  const bool on = form_.ControlsEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{
           engineButton_, myID_, forum_, withSlash_, goBill_, hello_, goScramble_, goHandle_,
           goChannel_, userCheck_, notEnterRT_, createRoom_, roomTitleLabel_, passLabel_, go_})
    w->setEnabled(on);
  executed_->setEnabled(on && form_.ExecutedEnabled());
  pass_->setEnabled(on && form_.Hello);
  scrambleCode_->setEnabled(on && form_.GoScramble);
  handleName_->setEnabled(on && form_.GoHandle);
  channelCode_->setEnabled(on && form_.GoChannel);
  userCheckList_->setEnabled(on && form_.UserCheck);
  roomTitle_->setEnabled(on && form_.CreateRoom);
  cancel_->setEnabled(true);
  syncing_ = false;

  FollowShown(*this, form_.Visible());
}

void Config2Widget::reject() {
  Forward([&] { form_.Cancel(); });
}

void Config2Widget::closeEvent(QCloseEvent* event) {
  // The model decides: cancelling hides the window through its change notice.
  event->ignore();
  if (form_.Visible()) {
    Forward([&] { form_.Cancel(); });
  } else {
    event->accept();
  }
}

}  // namespace corvel
