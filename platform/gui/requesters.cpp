// File, folder and colour requesters, message boxes and opening a web page: real
// modal Qt dialogs, or, for tests, a queue of scripted answers with a log of what
// was asked.
#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>
#include <cstdlib>
#include <deque>
#include <memory>

#include "platform/files/files.h"
#include "platform/gui/internal.h"
#include "platform/gui/testing.h"

namespace {

struct Script {
  bool on = false;
  std::deque<std::string> answers;
  std::vector<DialogRecord> log;
};

Script& Scripted() {
  static Script script;
  return script;
}

struct Picked {
  int r = 0, g = 0, b = 0;
};

Picked& PickedColor() {
  static Picked picked;
  return picked;
}

// Records what was asked; true when the answer comes from the script.
bool Record(const std::string& kind, const std::string& text, const std::string& detail, bool save = false,
            bool serious = false, const std::string& default_suffix = "") {
  if (!Scripted().on) return false;
  Scripted().log.push_back(DialogRecord{kind, text, detail, save, serious, default_suffix});
  return true;
}

// The next scripted answer; missing when the queue is empty.
bool NextAnswer(std::string& answer) {
  if (Scripted().answers.empty()) return false;
  answer = Scripted().answers.front();
  Scripted().answers.pop_front();
  return true;
}

QString LocalPath(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string SystemPath(const QString& path) {
  QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// "desc:ext,ext;desc:ext" ("*" every file) as Qt's "desc (*.ext *.ext);;desc (*.ext)".
QString QtFilter(const std::string& filter) {
  QStringList entries;
  for (const QString& entry : ToQt(filter).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    int colon = entry.lastIndexOf(QLatin1Char(':'));
    QString description = colon >= 0 ? entry.left(colon) : entry;
    QString extensions = colon >= 0 ? entry.mid(colon + 1) : entry;
    QStringList patterns;
    for (QString ext : extensions.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      ext = ext.trimmed();
      patterns << (ext == QLatin1String("*") ? QStringLiteral("*") : QStringLiteral("*.") + ext);
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  if (entries.isEmpty()) entries << QStringLiteral("All Files (*)");
  return entries.join(QStringLiteral(";;"));
}

int AskMessage(QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape, const QString& text,
               bool serious) {
  QMessageBox box(serious ? QMessageBox::Warning : QMessageBox::Information, AppTitleQt(), text, buttons,
                  DialogParent());
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (escape != QMessageBox::NoButton) box.setEscapeButton(escape);
  return box.exec();
}

// The one replace question of a save, about the file that is written, named as the
// requester names files. When the rule put that file in another folder than the one
// chosen in, its full path says which file it is.
QString ReplaceQuestion(const std::string& chosen, const std::string& written) {
  const size_t name_start = written.rfind('/') + 1;  // 0 without "/"
  const bool same_folder = chosen.substr(0, chosen.rfind('/') + 1) == written.substr(0, name_start);
  return LocalPath(same_folder ? written.substr(name_start) : written) +
         QStringLiteral(" already exists.\nDo you want to replace it?");
}

// Whether a save may go on with the chosen path: nothing is in the way of the name
// that is written, or the user lets that file be replaced.
template <typename Ask>
bool ReplaceAllowed(const std::string& chosen, SaveNameRule written_name, Ask ask) {
  const std::string name = written_name ? written_name(chosen) : chosen;
  return FileType(name) != FILETYPE_FILE || ask(ReplaceQuestion(chosen, name));
}

// As the save requester completes a typed name: a file name without "." gets the
// default suffix; a folder stays as it is.
std::string WithDefaultSuffix(const std::string& path, const std::string& suffix) {
  if (suffix.empty() || FileType(path) == FILETYPE_DIR) return path;
  if (path.find('.', path.rfind('/') + 1) != std::string::npos) return path;
  return path + "." + suffix;
}

// A save requester that asks its replace question itself, about the name that is
// written. The toolkit's own question is off: it would ask about the name as typed.
// "No" leaves the requester open, as the toolkit's question does.
class SaveRequester final : public QFileDialog {
 public:
  SaveRequester(const QString& title, const QString& start, const QString& filter, SaveNameRule written_name)
      : QFileDialog(DialogParent(), title, start, filter), written_name_(written_name) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    // A system dialog would accept without coming back here.
    setOption(QFileDialog::DontUseNativeDialog, true);
  }

  void accept() override {
    const QStringList files = selectedFiles();  // the default suffix already added
    const std::string chosen = files.isEmpty() ? std::string() : SystemPath(files.first());
    // A folder is opened by the toolkit's own handling, not saved to.
    if (chosen.empty() || ::FileType(chosen) == FILETYPE_DIR) {
      QFileDialog::accept();
      return;
    }
    if (!ReplaceAllowed(chosen, written_name_, [this](const QString& question) { return AskToReplace(question); }))
      return;
    // Not the toolkit's accept: it stays open without a word on a new name longer than
    // the folder takes. Returned, the name makes the caller's save fail and say so.
    QDialog::accept();
  }

 private:
  // Plain text: a file name is no markup, and the line break must stay.
  bool AskToReplace(const QString& question) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }

  SaveNameRule written_name_;
};

// The scripted save requester takes the real one's path: each answer is a typed
// name, completed by the default suffix; a folder is opened, and a "no" to the
// replace question goes back, so the next answer is the next name typed. The
// question is logged as shown, in UTF-8.
std::string ScriptedSaveAnswer(const std::string& default_suffix, SaveNameRule written_name) {
  std::string answer;
  while (NextAnswer(answer) && !answer.empty()) {
    answer = WithDefaultSuffix(answer, default_suffix);
    if (FileType(answer) == FILETYPE_DIR) continue;
    if (ReplaceAllowed(answer, written_name, [](const QString& question) {
          Record("ReplaceQuestion", question.toStdString(), "", false, true);
          std::string yes;
          return NextAnswer(yes) && std::atoi(yes.c_str()) == 1;
        }))
      return answer;
  }
  return "";
}

}  // namespace

void UseScriptedDialogs(bool on) { Scripted().on = on; }
void QueueDialogAnswer(const std::string& answer) { Scripted().answers.push_back(answer); }
size_t PendingDialogAnswers() { return Scripted().answers.size(); }
const std::vector<DialogRecord>& DialogLog() { return Scripted().log; }
void ClearDialogLog() { Scripted().log.clear(); }

std::string RequestFile(const std::string& title, const std::string& filter, bool save, const std::string& start_path,
                        const std::string& default_suffix, SaveNameRule written_name) {
  if (Record("RequestFile", title, filter + "|" + start_path, save, false, default_suffix)) {
    if (save) return ScriptedSaveAnswer(default_suffix, written_name);
    std::string answer;
    return NextAnswer(answer) ? answer : std::string();
  }
  std::unique_ptr<QFileDialog> dialog;
  if (save) {
    dialog = std::make_unique<SaveRequester>(ToQt(title), LocalPath(start_path), QtFilter(filter), written_name);
    dialog->setDefaultSuffix(ToQt(default_suffix));
  } else {
    dialog = std::make_unique<QFileDialog>(DialogParent(), ToQt(title), LocalPath(start_path), QtFilter(filter));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  dialog->setWindowModality(Qt::ApplicationModal);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return "";
  return SystemPath(dialog->selectedFiles().first());
}

std::string RequestDir(const std::string& title, const std::string& start_path) {
  if (Record("RequestDir", title, start_path)) {
    std::string answer;
    return NextAnswer(answer) ? answer : std::string();
  }
  QFileDialog dialog(DialogParent(), ToQt(title), LocalPath(start_path));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  return SystemPath(dialog.selectedFiles().first());
}

bool RequestColor(int r, int g, int b) {
  QColor chosen;
  if (Record("RequestColor", "", std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b))) {
    std::string answer;
    if (!NextAnswer(answer) || answer.empty()) return false;
    int rgb[3] = {0, 0, 0};
    const char* p = answer.c_str();
    for (int& channel : rgb) {
      char* end = nullptr;
      channel = static_cast<int>(std::strtol(p, &end, 10));
      p = (*end == ',') ? end + 1 : end;
    }
    chosen = QColor(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
  } else {
    chosen = QColorDialog::getColor(QColor(r & 0xFF, g & 0xFF, b & 0xFF), DialogParent());
    if (!chosen.isValid()) return false;
  }
  PickedColor() = Picked{chosen.red(), chosen.green(), chosen.blue()};
  return true;
}

int RequestedRed() { return PickedColor().r; }
int RequestedGreen() { return PickedColor().g; }
int RequestedBlue() { return PickedColor().b; }

// A message names files as the file system names them, and is logged as shown.
void Notify(const std::string& text, bool serious) {
  const QString shown = ToQtUtf8OrLatin1(text);
  if (Record("Notify", shown.toStdString(), "", false, serious)) return;
  AskMessage(QMessageBox::Ok, QMessageBox::Ok, shown, serious);
}

int Confirm(const std::string& text, bool serious) {
  const QString shown = ToQtUtf8OrLatin1(text);
  if (Record("Confirm", shown.toStdString(), "", false, serious)) {
    std::string answer;
    return NextAnswer(answer) && std::atoi(answer.c_str()) == 1 ? 1 : 0;
  }
  const int pressed = AskMessage(QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, shown, serious);
  return pressed == QMessageBox::Ok ? 1 : 0;
}

int Proceed(const std::string& text, bool serious) {
  const QString shown = ToQtUtf8OrLatin1(text);
  if (Record("Proceed", shown.toStdString(), "", false, serious)) {
    std::string answer;
    if (!NextAnswer(answer) || answer.empty()) return -1;
    int value = std::atoi(answer.c_str());
    return value == 1 ? 1 : value == 0 ? 0 : -1;
  }
  switch (AskMessage(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, shown, serious)) {
    case QMessageBox::Yes:
      return 1;
    case QMessageBox::No:
      return 0;
    default:
      return -1;
  }
}

void OpenURL(const std::string& address) {
  if (Record("OpenURL", address, "")) return;
  static const std::string kFileScheme = "file://";
  QUrl url;
  if (address.compare(0, kFileScheme.size(), kFileScheme) == 0)
    url = QUrl::fromLocalFile(LocalPath(address.substr(kFileScheme.size())));
  else
    url = QUrl(ToQt(address), QUrl::TolerantMode);
  QDesktopServices::openUrl(url);
}
