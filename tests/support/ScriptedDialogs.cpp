#include "tests/support/ScriptedDialogs.h"

#include <algorithm>

namespace {

const char* KindName(ScriptedDialogs::Kind kind) {
  using K = ScriptedDialogs::Kind;
  switch (kind) {
    case K::Message:
      return "message box";
    case K::Text:
      return "input box";
    case K::OpenFile:
      return "open dialog";
    case K::SaveFile:
      return "save dialog";
    case K::Folder:
      return "folder chooser";
    case K::Font:
      return "font dialog";
    case K::Color:
      return "colour dialog";
    case K::Print:
      return "print dialog";
  }
  return "dialog";
}

}  // namespace

void ScriptedDialogs::AnswerButton(DialogButton button) {
  Answer a;
  a.kind = Kind::Message;
  a.button = button;
  answers_.push_back(a);
}

void ScriptedDialogs::AnswerText(std::string text) {
  Answer a;
  a.kind = Kind::Text;
  a.text = std::move(text);
  answers_.push_back(a);
}

void ScriptedDialogs::AnswerFile(FileChoice choice) {
  Answer a;
  a.kind = Kind::OpenFile;
  a.file = std::move(choice);
  answers_.push_back(a);
}

void ScriptedDialogs::AnswerFolder(std::string folder) {
  Answer a;
  a.kind = Kind::Folder;
  a.text = std::move(folder);
  answers_.push_back(a);
}

void ScriptedDialogs::AnswerFont(FontChoice font) {
  Answer a;
  a.kind = Kind::Font;
  a.font = std::move(font);
  answers_.push_back(a);
}

void ScriptedDialogs::AnswerColor(ColorRef color) {
  Answer a;
  a.kind = Kind::Color;
  a.color = color;
  answers_.push_back(a);
}

void ScriptedDialogs::AnswerPrint(PrintSettings settings) {
  Answer a;
  a.kind = Kind::Print;
  a.print = std::move(settings);
  answers_.push_back(a);
}

void ScriptedDialogs::CancelNext() {
  Answer a;
  a.cancel = true;
  answers_.push_back(a);
}

std::vector<Message> ScriptedDialogs::Messages() const {
  std::vector<Message> messages;
  for (const Shown& s : shown_)
    if (s.kind == Kind::Message) messages.push_back(s.message);
  return messages;
}

void ScriptedDialogs::Clear() {
  answers_.clear();
  shown_.clear();
  problems_.clear();
}

bool ScriptedDialogs::Fits(Kind answer, Kind dialog) {
  const auto isFile = [](Kind k) { return k == Kind::OpenFile || k == Kind::SaveFile; };
  return answer == dialog || (isFile(answer) && isFile(dialog));
}

const ScriptedDialogs::Answer* ScriptedDialogs::Take(Kind kind, Shown shown) {
  shown.kind = kind;
  shown.answered = false;
  const Answer* answer = nullptr;
  if (!answers_.empty()) {
    if (answers_.front().cancel || Fits(answers_.front().kind, kind)) {
      taken_ = answers_.front();
      answers_.pop_front();
      answer = &taken_;
      shown.answered = true;
    } else {
      problems_.push_back(std::string("a ") + KindName(kind) + " was shown while the next answer was for a " +
                          KindName(answers_.front().kind));
    }
  }
  shown_.push_back(std::move(shown));
  return answer;
}

DialogButton ScriptedDialogs::ShowMessage(const Message& message, DialogButtons buttons, DialogButton defaultButton) {
  Shown s;
  s.message = message;
  s.buttons = buttons;
  s.defaultButton = defaultButton;
  const std::vector<DialogButton> offered = ButtonsOf(buttons);
  const Answer* a = Take(Kind::Message, s);
  if (!a) return defaultButton != DialogButton::None ? defaultButton : offered.front();
  if (a->cancel)
    return std::find(offered.begin(), offered.end(), DialogButton::Cancel) != offered.end() ? DialogButton::Cancel
                                                                                            : DialogButton::None;
  if (std::find(offered.begin(), offered.end(), a->button) == offered.end())
    problems_.push_back("a message box was answered with a button it does not have: " + message.text);
  return a->button;
}

std::optional<std::string> ScriptedDialogs::AskText(const std::string& title, const std::string& prompt,
                                                    const std::string& startValue) {
  Shown s;
  s.title = title;
  s.prompt = prompt;
  s.startValue = startValue;
  const Answer* a = Take(Kind::Text, s);
  if (!a || a->cancel) return std::nullopt;
  return a->text;
}

std::optional<FileChoice> ScriptedDialogs::AskOpenFile(const FileDialogRequest& request) {
  Shown s;
  s.file = request;
  const Answer* a = Take(Kind::OpenFile, s);
  if (!a || a->cancel) return std::nullopt;
  return a->file;
}

std::optional<FileChoice> ScriptedDialogs::AskSaveFile(const FileDialogRequest& request) {
  Shown s;
  s.file = request;
  const Answer* a = Take(Kind::SaveFile, s);
  if (!a || a->cancel) return std::nullopt;
  return a->file;
}

std::optional<std::string> ScriptedDialogs::AskFolder(const std::string& caption, const std::string& startFolder) {
  Shown s;
  s.title = caption;
  s.startValue = startFolder;
  const Answer* a = Take(Kind::Folder, s);
  if (!a || a->cancel) return std::nullopt;
  std::string folder = a->text;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::optional<FontChoice> ScriptedDialogs::AskFont(const FontChoice& start) {
  Shown s;
  s.font = start;
  const Answer* a = Take(Kind::Font, s);
  if (!a || a->cancel) return std::nullopt;
  return a->font;
}

std::optional<ColorRef> ScriptedDialogs::AskColor(ColorRef start) {
  Shown s;
  s.color = start;
  const Answer* a = Take(Kind::Color, s);
  if (!a || a->cancel) return std::nullopt;
  return a->color;
}

std::optional<PrintSettings> ScriptedDialogs::AskPrint(const PrintSettings& start) {
  Shown s;
  s.print = start;
  const Answer* a = Take(Kind::Print, s);
  if (!a || a->cancel) return std::nullopt;
  return a->print;
}
