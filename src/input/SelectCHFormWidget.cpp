#include "input/SelectCHFormWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codec.h"
#include "platform/QtText.h"
#include "platform/QtShown.h"

namespace corvel {

SelectCHFormWidget::SelectCHFormWidget(TSelectCHForm& form, TEventLoop& loop, QWidget* parent)
    : QDialog(parent), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("SelectCHForm"));
  setWindowTitle(QtText(TSelectCHForm::Caption()));
  auto* layout = new QVBoxLayout(this);

  rooms_ = new QListWidget;
  rooms_->setObjectName(QStringLiteral("RoomList"));
  // The host lays the listing out in columns of a fixed-pitch font.
  QFont fixed(QStringLiteral("IPAGothic"));
  fixed.setPixelSize(14);
  fixed.setStyleHint(QFont::TypeWriter);
  rooms_->setFont(fixed);
  rooms_->setUniformItemSizes(true);
  rooms_->setMinimumSize(QFontMetrics(fixed).horizontalAdvance(QString(74, QLatin1Char('0'))), 220);
  layout->addWidget(rooms_, 1);

  registeredOnly_ = new QCheckBox(QStringLiteral("登録されたIDの部屋だけ表示する"));
  registeredOnly_->setObjectName(QStringLiteral("RegisteredOnly"));
  layout->addWidget(registeredOnly_);

  auto* buttons = new QHBoxLayout;
  enter_ = new QPushButton(QStringLiteral("入る(&G)"));
  enter_->setObjectName(QStringLiteral("EnterButton"));
  enter_->setDefault(true);
  create_ = new QPushButton(QStringLiteral("部屋を自分で作成(&N)"));
  create_->setObjectName(QStringLiteral("CreateButton"));
  create_->setAutoDefault(false);
  close_ = new QPushButton(QStringLiteral("閉じる"));
  close_->setObjectName(QStringLiteral("CloseButton"));
  close_->setAutoDefault(false);
  buttons->addWidget(enter_);
  buttons->addWidget(create_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  connect(rooms_, &QListWidget::currentRowChanged, this,
          [this](int row) { Forward([&] { form_.Select(row); }); });
  connect(rooms_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int row = rooms_->row(item);
    Forward([&] {
      form_.Select(row);
      form_.Enter();
    });
  });
  connect(registeredOnly_, &QCheckBox::toggled, this,
          [this](bool on) { Forward([&] { form_.SetRegisteredOnly(on); }); });
  connect(enter_, &QPushButton::clicked, this, [this] { Forward([&] { form_.Enter(); }); });
  connect(create_, &QPushButton::clicked, this, [this] { Forward([&] { form_.CreateRoom(); }); });
  connect(close_, &QPushButton::clicked, this, &SelectCHFormWidget::reject);

  changed_ = TScopedConnection(form_.OnChanged, [this] { Sync(); });
  Sync();
}

SelectCHFormWidget::~SelectCHFormWidget() = default;

void SelectCHFormWidget::Forward(const std::function<void()>& work) {
  if (!syncing_) loop_.Guard(work);
}

void SelectCHFormWidget::Sync() {
  syncing_ = true;
  const std::vector<std::string>& rows = form_.Rows();
  if (rows != shown_) {
    // A listing grows one row at a time: rows already shown stay.
    std::size_t same = 0;
    while (same < rows.size() && same < shown_.size() && rows[same] == shown_[same]) ++same;
    while (rooms_->count() > static_cast<int>(same)) delete rooms_->takeItem(rooms_->count() - 1);
    for (std::size_t i = same; i < rows.size(); ++i) rooms_->addItem(QtText(rows[i]));
    shown_ = rows;
  }
  if (rooms_->currentRow() != form_.Selected) rooms_->setCurrentRow(form_.Selected);
  registeredOnly_->setChecked(form_.RegisteredOnly());
  enter_->setEnabled(form_.Selected >= 0);
  syncing_ = false;

  FollowShown(*this, form_.Exists(), false);
}

void SelectCHFormWidget::reject() {
  Forward([&] { form_.Close(); });
}

void SelectCHFormWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (form_.Exists()) {
    Forward([&] { form_.Close(); });
  } else {
    event->accept();
  }
}

}  // namespace corvel
