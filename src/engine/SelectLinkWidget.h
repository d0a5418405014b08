// The engine settings dialog "通信エンジンの設定" on the screen: the four engines, the chosen
// engine's connection targets under the label that engine gives them, the macro (EmTerm only)
// and the access number. Choosing an engine and "OK" go to the model; it fills the fields.
#pragma once

#include <QDialog>
#include <functional>

#include "engine/SelectLink.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvel {

class SelectLinkWidget : public QDialog {
  Q_OBJECT

 public:
  SelectLinkWidget(TSelectForm& form, TEventLoop& loop, QWidget* parent = nullptr);
  ~SelectLinkWidget() override;

 public slots:
  void accept() override;

 private:
  void Sync();
  void Forward(const std::function<void()>& work);

  TSelectForm& form_;
  TEventLoop& loop_;
  TScopedConnection changed_;
  bool syncing_ = false;

  QGroupBox* engines_ = nullptr;
  QButtonGroup* engineGroup_ = nullptr;
  QLabel* targetLabel_ = nullptr;
  QComboBox* select_ = nullptr;
  QLabel* macroLabel_ = nullptr;
  QLineEdit* macro_ = nullptr;
  QLineEdit* access_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Opens the dialog modally on the engine the link uses now; true when it was closed with "OK".
// The engine may have changed either way (choosing one switches the link at once).
bool RunEngineSettings(TSelectForm& form, TEventLoop& loop, QWidget* parent = nullptr);

}  // namespace corvel
