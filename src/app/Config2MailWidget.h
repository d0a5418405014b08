// The mail dialog "ErrorLog送付" on the screen: the maker's address and the subject shown
// read-only, the sender name and a comment to edit, "送信(&G)" and "ｷｬﾝｾﾙ". The navigation
// window asks it through IErrorMailDialog while it prepares its log-on.
#pragma once

#include <QDialog>
#include <QPointer>

#include "app/Config2Mail.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvel {

class Config2MailWidget : public QDialog {
  Q_OBJECT

 public:
  explicit Config2MailWidget(const TErrorMail& mail, QWidget* parent = nullptr);
  ~Config2MailWidget() override;

  // The sender and the comment as edited, into `mail` (the address and subject stay).
  void Collect(TErrorMail& mail) const;

 private:
  QLineEdit* to_ = nullptr;
  QLineEdit* subject_ = nullptr;
  QLineEdit* from_ = nullptr;
  QPlainTextEdit* comment_ = nullptr;
  QPushButton* send_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The mail dialog as the navigation window reaches it: shown modally over `parent`.
class TErrorMailDialogWidget : public IErrorMailDialog {
 public:
  explicit TErrorMailDialogWidget(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  bool Execute(TErrorMail& mail) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace corvel
