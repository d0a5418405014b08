#include "app/Config2MailWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codec.h"
#include "platform/QtText.h"

namespace corvel {
namespace {
QLabel* Label(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

Config2MailWidget::Config2MailWidget(const TErrorMail& mail, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ErrorMailForm"));
  setWindowTitle(QStringLiteral("ErrorLog送付"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  to_ = new QLineEdit(QtText(mail.to));
  to_->setObjectName(QStringLiteral("To"));
  to_->setReadOnly(true);
  subject_ = new QLineEdit(QtText(mail.subject));
  subject_->setObjectName(QStringLiteral("Subject"));
  subject_->setReadOnly(true);
  from_ = new QLineEdit(QtText(mail.from));
  from_->setObjectName(QStringLiteral("From"));
  comment_ = new QPlainTextEdit;
  comment_->setObjectName(QStringLiteral("Comment"));
  QString comment;
  for (const std::string& line : mail.comment) comment += QtText(line) + QLatin1Char('\n');
  comment_->setPlainText(comment);
  comment_->setMinimumSize(420, 140);
  grid->addWidget(Label(QStringLiteral("宛先"), to_), 0, 0);
  grid->addWidget(to_, 0, 1);
  grid->addWidget(Label(QStringLiteral("件名"), subject_), 1, 0);
  grid->addWidget(subject_, 1, 1);
  grid->addWidget(Label(QStringLiteral("差出人(&F)"), from_), 2, 0);
  grid->addWidget(from_, 2, 1);
  layout->addLayout(grid);
  layout->addWidget(
      Label(QStringLiteral("エラーが起きたときの状況をお書きください(&M)"), comment_));
  layout->addWidget(comment_, 1);

  auto* buttons = new QHBoxLayout;
  send_ = new QPushButton(QStringLiteral("送信(&G)"));
  send_->setObjectName(QStringLiteral("SendButton"));
  send_->setAutoDefault(false);
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  cancel_->setAutoDefault(false);
  for (QPushButton* b : {send_, cancel_}) b->setMinimumWidth(88);
  buttons->addStretch(1);
  buttons->addWidget(send_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(send_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  from_->setFocus(Qt::OtherFocusReason);
}

Config2MailWidget::~Config2MailWidget() = default;

void Config2MailWidget::Collect(TErrorMail& mail) const {
  mail.from = SjisText(from_->text());
  mail.comment.clear();
  const QString text = comment_->toPlainText();
  if (text.isEmpty()) return;
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.back().isEmpty()) lines.removeLast();  // the end of the last line
  for (const QString& line : lines) mail.comment.push_back(SjisText(line));
}

bool TErrorMailDialogWidget::Execute(TErrorMail& mail) {
  Config2MailWidget dialog(mail, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Collect(mail);
  return true;
}

}  // namespace corvel
