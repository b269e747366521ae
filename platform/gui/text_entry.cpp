// The widgets behind text fields and text areas, and every route by which the user's
// text enters them: key presses, input-method commits, paste (keys, context menu,
// middle click) and drop. A character beyond Latin-1 becomes "?" before it enters, and
// a pasted, dropped or committed NUL (where a line read back would end) becomes a
// blank, as does a line break in a text field. So the screen shows what the program
// will get and save, and the widget's own undo sees the fold as one edit with the rest
// of that key press or paste. Folding after the text entered would fight undo: each
// undo would bring the character back, and the fold would put the "?" back again.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QValidator>

#include "platform/gui/internal.h"

namespace {

// What a kind of widget lets in of a text.
using Fold = QString (*)(const QString&);

// Gives the widget's own handler the key press with its text folded to Latin-1. A
// key's line break stays: Return or Ctrl+J is a command, which a text field carries
// out without inserting anything.
template <typename Handler>
void HandleFoldedKey(QKeyEvent* event, Handler&& handle) {
  const QString text = FoldedToLatin1(event->text());
  if (text == event->text()) {
    handle(event);
    return;
  }
  QKeyEvent folded(event->type(), event->key(), event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                   event->nativeModifiers(), text, event->isAutoRepeat(), event->count(), event->device());
  folded.setTimestamp(event->timestamp());
  handle(&folded);
  event->setAccepted(folded.isAccepted());
}

// Gives the widget's own handler the input method's commit with its text folded. The
// text still being composed is no part of the text yet and stays as the method shows it.
template <typename Handler>
void HandleFoldedCommit(QInputMethodEvent* event, Fold fold, Handler&& handle) {
  const QString text = fold(event->commitString());
  if (text == event->commitString()) {
    handle(event);
    return;
  }
  QInputMethodEvent folded(event->preeditString(), event->attributes());
  folded.setCommitString(text, event->replacementStart(), event->replacementLength());
  handle(&folded);
  event->setAccepted(folded.isAccepted());
}

class TextAreaWidget final : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    HandleFoldedKey(event, [this](QKeyEvent* key) { QPlainTextEdit::keyPressEvent(key); });
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    HandleFoldedCommit(event, FoldedForTextArea,
                       [this](QInputMethodEvent* commit) { QPlainTextEdit::inputMethodEvent(commit); });
  }

  // Every paste (keys, context menu, middle click) and every drop inserts through here.
  // Only the plain text is taken: Qt would otherwise insert a Markdown source as
  // formatted text, whose characters no fold could reach.
  void insertFromMimeData(const QMimeData* source) override {
    if (!source || !source->hasText()) return;
    QMimeData text;
    text.setText(FoldedForTextArea(source->text()));
    QPlainTextEdit::insertFromMimeData(&text);
  }
};

// Turns down any text that a field does not hold as it stands: one beyond Latin-1 or
// with a line break. QLineEdit then takes back just the insertion it was making and
// leaves the rest of its undo history as it was; a validator that changed the text
// instead would make QLineEdit clear that history.
class RefuseUnfolded final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (FoldedToOneLine(input) == input) return Acceptable;
    ++refusals;
    return Invalid;
  }
  mutable int refusals = 0;
};

// QLineEdit has no one place where pasted text enters, and it starts a paste's own undo
// step only from inside its paste. So its paste runs as it is; when the validator turns
// the text down, QLineEdit is left where its paste would insert, with the new undo step
// begun, and the folded text goes in there.
class TextFieldWidget final : public QLineEdit {
 public:
  explicit TextFieldWidget(QWidget* parent) : QLineEdit(parent), validator_(new RefuseUnfolded(this)) {
    setValidator(validator_);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int refusals = validator_->refusals;
    HandleFoldedKey(event, [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
    if (event->matches(QKeySequence::Paste)) {
      // Ctrl+Shift+Insert is a paste only where it pastes the selection (X11).
      const bool selection =
          event->key() == Qt::Key_Insert && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
      FinishRefusedPaste(refusals, selection ? QClipboard::Selection : QClipboard::Clipboard);
    }
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    HandleFoldedCommit(event, FoldedToOneLine,
                       [this](QInputMethodEvent* commit) { QLineEdit::inputMethodEvent(commit); });
  }

  // The middle button pastes the selection where the system has one.
  void mouseReleaseEvent(QMouseEvent* event) override {
    const int refusals = validator_->refusals;
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::MiddleButton) FinishRefusedPaste(refusals, QClipboard::Selection);
  }

  void dropEvent(QDropEvent* event) override {
    const QString given = event->mimeData() ? event->mimeData()->text() : QString();
    const QString folded_text = FoldedToOneLine(given);
    if (folded_text == given) {
      QLineEdit::dropEvent(event);
      return;
    }
    QMimeData text;
    text.setText(folded_text);
    QDropEvent folded(event->position(), event->possibleActions(), &text, event->buttons(), event->modifiers(),
                      event->type());
    folded.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&folded);
    // The drag's source learns from these whether the text was moved or copied.
    event->setDropAction(folded.dropAction());
    event->setAccepted(folded.isAccepted());
  }

  // QLineEdit's own menu, with its Paste finished like the keys' paste. Its entries
  // have no names; the paste entry is the one whose connection to paste() comes off.
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
      if (!QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) &&
          !QObject::disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
        continue;
      QObject::connect(action, &QAction::triggered, this, [this] {
        const int refusals = validator_->refusals;
        paste();
        FinishRefusedPaste(refusals, QClipboard::Clipboard);
      });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }

 private:
  // After QLineEdit's own paste: if the validator turned its text down, the text goes in
  // folded, and the undo step ends where the paste's own would.
  void FinishRefusedPaste(int refusals_before, QClipboard::Mode mode) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString folded = FoldedToOneLine(text);
    if (validator_->refusals == refusals_before || folded == text) return;
    insert(folded);
    EndUndoStep();
  }

  // QLineEdit ends the undo step it is adding to whenever its cursor moves, and offers
  // no other way to end it. So the cursor steps aside and comes back; nothing is drawn
  // meanwhile. Called right after an insertion: the text is not empty, nothing selected.
  void EndUndoStep() {
    const int cursor = cursorPosition();
    setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    setCursorPosition(cursor);
  }

  RefuseUnfolded* validator_;
};

}  // namespace

QLineEdit* NewTextFieldWidget(QWidget* parent) { return new TextFieldWidget(parent); }

QPlainTextEdit* NewTextAreaWidget(QWidget* parent) { return new TextAreaWidget(parent); }
