// The splash window: borderless, always on top, centred on the screen, a raised panel filling
// its client area with the picture stretched and centred inside. Painted at once when shown.
#pragma once

#include <QFrame>
#include <QPixmap>
#include <string>

namespace corvel {

class SplashWidget : public QFrame {
  Q_OBJECT

 public:
  explicit SplashWidget(const std::string& picturePath);
  // False when the file holds no picture Qt can read (then nothing is shown).
  bool HasPicture() const { return !picture_.isNull(); }
  // Shows, centres and paints the window before returning.
  void ShowNow();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace corvel
