// Answering the real modal Qt dialogs as a user would: one step for each dialog as it
// opens, run from a timer.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

// Answers the modal dialogs as they open, one step for each, from a timer. A step
// runs outside the timer's own call so a dialog it closes may open the next one.
class ModalAnswerer {
 public:
  using Step = std::function<void(QWidget*)>;
  explicit ModalAnswerer(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (modal == last_ || next_ >= steps_.size()) {
        // A dialog nobody answers (a failed step, one too many) must not hang the test.
        if (modal != last_ || clock_.elapsed() > 5000)
          if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        last_ = modal;
        return;
      }
      last_ = modal;
      clock_.start();
      Step step = steps_[next_++];
      QPointer<QWidget> target(modal);
      QTimer::singleShot(0, modal, [step, target] {
        if (target) step(target);
      });
    });
    timer_.start(20);
  }
  bool AllAnswered() const { return next_ == steps_.size(); }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  QPointer<QWidget> last_;  // a dialog at the address of a closed one is a new one
  QTimer timer_;
  QElapsedTimer clock_;
};

// Types a path (UTF-8) into a file dialog's name field and presses its accept button.
inline void EnterPath(QWidget* modal, const std::string& path) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  ASSERT_NE(dialog, nullptr) << "a file dialog was expected";
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(QString::fromStdString(path));
  static_cast<QDialog*>(dialog)->accept();
}

inline void Press(QWidget* modal, QMessageBox::StandardButton which) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  ASSERT_NE(box, nullptr) << "a message box was expected";
  box->button(which)->click();
}
