#include "app/APFormWidget.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codec.h"
#include "platform/QtText.h"
#include "platform/QtShown.h"

namespace corvel {

APFormWidget::APFormWidget(TAutoPilotForm& form, TEventLoop& loop, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("AutoPilotForm"));
  setWindowTitle(QtText(TAutoPilotForm::Caption()));
  name_ = new QComboBox(this);
  name_->setObjectName(QStringLiteral("NameBox"));
  name_->setEditable(true);
  name_->setInsertPolicy(QComboBox::NoInsert);
  add_ = new QPushButton(QString::fromUtf8("追加(&A)"), this);
  add_->setObjectName(QStringLiteral("AddButton"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("TargetList"));
  list_->setDragDropMode(QAbstractItemView::InternalMove);
  list_->setDefaultDropAction(Qt::MoveAction);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  delete_ = new QPushButton(QString::fromUtf8("削除(&D)"), this);
  delete_->setObjectName(QStringLiteral("DeleteButton"));
  ok_ = new QPushButton(QString::fromUtf8("OK"), this);
  ok_->setObjectName(QStringLiteral("OkButton"));
  auto* cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));

  auto* top = new QHBoxLayout;
  top->addWidget(name_, 1);
  top->addWidget(add_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(300, 320);

  connect(add_, &QPushButton::clicked, this, [this] { AddTyped(); });
  connect(name_->lineEdit(), &QLineEdit::returnPressed, this, [this] { AddTyped(); });
  connect(delete_, &QPushButton::clicked, this,
          [this] { Guard([&] { form_.DeleteTarget(list_->currentRow()); }); });
  connect(ok_, &QPushButton::clicked, this, [this] { Guard([&] { form_.Ok(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { Guard([&] { form_.Close(); }); });
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { delete_->setEnabled(row >= 0); });
  // A drag and drop moved a row: the model follows the list.
  connect(list_->model(), &QAbstractItemModel::rowsMoved, this,
          [this](const QModelIndex&, int from, int, const QModelIndex&, int before) {
            if (showing_) return;
            Guard([&] { form_.MoveTarget(from, before > from ? before - 1 : before); });
          });
  connect(list_, &QWidget::customContextMenuRequested, this, [this](QPoint at) { ShowMenu(at); });
  changed_ = TScopedConnection(form_.OnChange, [this] { ShowModel(); });
  ShowModel();
}

APFormWidget::~APFormWidget() = default;

void APFormWidget::AddTyped() {
  Guard([&] { form_.AddTarget(Utf8ToSjis(name_->currentText().toStdString())); });
}

void APFormWidget::ShowModel() {
  showing_ = true;
  QStringList names;
  for (const std::string& name : form_.ForumNames()) names << QtText(name);
  QStringList offered;
  for (int i = 0; i < name_->count(); ++i) offered << name_->itemText(i);
  if (offered != names) {
    const QString typed = name_->currentText();
    name_->clear();
    name_->addItems(names);
    name_->setEditText(typed);
  }
  QStringList targets;
  for (const std::string& target : form_.Targets()) targets << QtText(target);
  QStringList shown;
  for (int i = 0; i < list_->count(); ++i) shown << list_->item(i)->text();
  if (shown != targets) {
    const int row = list_->currentRow();
    list_->clear();
    list_->addItems(targets);
    list_->setCurrentRow(std::min(row, list_->count() - 1));
  }
  delete_->setEnabled(list_->currentRow() >= 0);
  ok_->setEnabled(!targets.isEmpty());
  showing_ = false;
  FollowShown(*this, form_.Visible());
}

void APFormWidget::ShowMenu(QPoint at) {
  const int row = list_->currentRow();
  if (row < 0) return;
  QMenu menu(this);
  menu.addAction(QString::fromUtf8("上へ(&U)"), this, [this, row] {
    Guard([&] { form_.MoveUp(row); });
    list_->setCurrentRow(std::max(0, row - 1));
  });
  menu.addAction(QString::fromUtf8("下へ(&D)"), this, [this, row] {
    Guard([&] { form_.MoveDown(row); });
    list_->setCurrentRow(std::min(list_->count() - 1, row + 1));
  });
  menu.exec(list_->viewport()->mapToGlobal(at));
}

void APFormWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  Guard([&] { form_.Close(); });
}

}  // namespace corvel
