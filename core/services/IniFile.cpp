// Windows-style INI file of the suite; see IniFile.h for the rules kept.
#include "core/services/IniFile.h"

#include "core/data/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Reads and edits an INI file as a list of lines, so that text it does not interpret survives a
// rewrite. Each read first calls refresh, which reloads the list when the file's size or
// modification time has changed, and then searches it with findSection and findKey. Edits refresh
// too, change a copy of the list and pass it to save, which replaces the file and only then adopts
// the copy. The typed readers and writers go through ReadString and WriteString. An index returned
// by a search holds only until the next refresh or save.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {}

void TIniFile::refresh() const {
  const QFileInfo info(fileName_);
  const bool exists = info.exists();
  const qint64 size = exists ? info.size() : -1;
  const QDateTime stamp = exists ? info.lastModified() : QDateTime();
  // A missing file counts as size -1 with a null time, so its deletion or creation shows up as a
  // change. The loaded_ flag forces the first load, because a missing file would match the initial
  // values.
  if (loaded_ && size == size_ && stamp == stamp_) return;
  size_ = size;
  stamp_ = stamp;
  load();
}

void TIniFile::load() const {
  loaded_ = true;
  unreadable_ = false;
  lines_.clear();
  QFile file(fileName_);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    // Reads give the defaults as Windows does, but a write must not replace
    // a file whose contents we never saw.
    unreadable_ = true;
    return;
  }
  const QString text = Win1252::toUnicode(file.readAll());
  QStringList rows = text.split(u'\n');
  // Text that ends in a line break splits into one extra empty row: "a\n" gives "a" and "". If it
  // were kept, every save would write it back as one more blank line.
  if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
  for (QString row : rows) {
    if (row.endsWith(u'\r')) row.chop(1);
    Line line;
    line.raw = row;
    const QString t = row.trimmed();
    if (t.startsWith(u'[')) {
      const qsizetype close = t.indexOf(u']');
      line.kind = Kind::Section;
      // Without a closing bracket the name runs to the end of the line, and text after the bracket
      // is ignored: "[abc" and "[ abc ] x" both name the section "abc".
      line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    } else if (!t.startsWith(u';') && t.contains(u'=')) {
      // The first "=" divides the line, so the value may contain others: "a = b=c" gives the name
      // "a" and the value "b=c".
      const qsizetype eq = t.indexOf(u'=');
      line.kind = Kind::Key;
      line.name = t.left(eq).trimmed();
      line.value = t.mid(eq + 1).trimmed();
      // A line such as "=x" has no name to search for, so it is only carried along as raw text.
      if (line.name.isEmpty()) line.kind = Kind::Other;
    }
    lines_.append(line);
  }
}

void TIniFile::save(const QList<Line>& lines) {
  if (unreadable_)
    throw EIniFileError(QStringLiteral("Não é possível ler o arquivo de configuração %1; "
                                       "a alteração não foi gravada.")
                            .arg(fileName_));
  QByteArray bytes;
  for (const Line& l : lines) {
    bytes += Win1252::fromUnicode(l.raw);
    bytes += "\r\n";
  }
  // The new contents go to a temporary file beside it that replaces the
  // file only when complete: a write cut short (a full disk, the process
  // ended) leaves the previous file whole. The file is never rewritten in
  // place, not even when the temporary file cannot be made.
  QSaveFile file(fileName_);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly))
    throw EIniFileError(
        QStringLiteral("Não é possível gravar o arquivo de configuração %1: o arquivo temporário "
                       "não pôde ser criado (%2). O arquivo não foi alterado.")
            .arg(fileName_, file.errorString()));
  if (file.write(bytes) != bytes.size() || !file.commit())
    throw EIniFileError(QStringLiteral("Não é possível gravar o arquivo de configuração %1: %2. "
                                       "O arquivo não foi alterado.")
                            .arg(fileName_, file.errorString()));
  // Reached only after a successful commit. Recording the new size and time keeps the next refresh
  // from taking this object's own write for another program's change.
  lines_ = lines;
  const QFileInfo info(fileName_);
  size_ = info.size();
  stamp_ = info.lastModified();
}

void TIniFile::RestringeAoDono(const QString& fileName) {
  const QFileDevice::Permissions dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  QFile file(fileName);
  // A new file is born restricted: it is never readable by others, not even
  // for a moment.
  if (!file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, dono))
    throw EIniFileError(QStringLiteral("Não é possível criar o arquivo de configuração %1: %2.")
                            .arg(fileName, file.errorString()));
  file.close();
  // Needed for a file that already existed, since the mode passed to open applies only when the
  // file is created.
  if (!file.setPermissions(dono))
    throw EIniFileError(
        QStringLiteral("Não é possível restringir o acesso ao arquivo de configuração %1: %2.")
            .arg(fileName, file.errorString()));
}

// The argument what is both the word shown in the error and the choice of the extra rule, so
// callers must pass exactly "chave" or "seção". A key holding "=" or a section holding "]" would
// be read back cut short: the key "a=b" would return as "a".
void TIniFile::checkName(const QString& name, const QString& what) {
  const bool bad = name.trimmed().isEmpty() || name.contains(u'\n') || name.contains(u'\r') ||
                   (what == QLatin1String("chave") && name.contains(u'=')) ||
                   (what == QLatin1String("seção") && name.contains(u']'));
  if (bad || !Win1252::canEncode(name))
    throw EIniFileError(
        QStringLiteral("Nome de %1 inválido para o arquivo de configuração: \"%2\"").arg(what, name));
}

// The first section with the name wins; a later one with the same name is not searched.
int TIniFile::findSection(const QString& section) const {
  const QString s = section.trimmed();
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, s)) return i;
  return -1;
}

// The result is exclusive and header must be the index of a header line. With headers at 0 and 4,
// sectionEnd(0) gives 4; for the last section it is the size of the list.
int TIniFile::sectionEnd(int header) const {
  int i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

int TIniFile::findKey(int header, const QString& key) const {
  // Accepts the -1 of findSection, so the two calls can be nested without a check for a missing
  // section.
  if (header < 0) return -1;
  const QString k = key.trimmed();
  const int end = sectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, k)) return i;
  return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  refresh();
  const int k = findKey(findSection(section), key);
  return k < 0 ? defaultValue : lines_[k].value;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  checkName(section, QStringLiteral("seção"));
  checkName(key, QStringLiteral("chave"));
  // A line break would split the entry into lines the suite reads differently,
  // and a character without a Windows-1252 form would be stored as "?".
  if (value.contains(u'\n') || value.contains(u'\r') || !Win1252::canEncode(value))
    throw EIniFileError(QStringLiteral("O valor da chave %1 da seção %2 não pode ser gravado "
                                       "no arquivo de configuração: \"%3\"")
                            .arg(key, section, value));
  refresh();
  QList<Line> lines = lines_;
  Line entry;
  entry.kind = Kind::Key;
  entry.value = value.trimmed();
  const int header = findSection(section);
  const int k = findKey(header, key);
  if (k >= 0) {
    entry.name = lines[k].name;  // the spelling already in the file stays
    // The raw line keeps the outer blanks of the value while entry.value is trimmed, which is what
    // load would make of the same line.
    entry.raw = entry.name + u'=' + value;
    lines[k] = entry;
  } else {
    entry.name = key.trimmed();
    entry.raw = entry.name + u'=' + value;
    if (header < 0) {
      Line head;
      head.kind = Kind::Section;
      head.name = section.trimmed();
      head.raw = u'[' + head.name + u']';
      lines.append(head);
      lines.append(entry);
    } else {
      // After the section's last entry, so that comments and blank lines
      // that close the section stay where they are.
      int at = header + 1;
      // With the header at 0, keys at 1 and 2, a blank line at 3 and the next header at 4, the
      // entry goes in at 3, above the blank line. A section without keys takes it directly below
      // its header.
      const int end = sectionEnd(header);
      for (int i = header + 1; i < end; ++i)
        if (lines[i].kind == Kind::Key) at = i + 1;
      lines.insert(at, entry);
    }
  }
  save(lines);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  const QString s = ReadString(section, key, QString()).trimmed();
  if (s.isEmpty()) return defaultValue;
  bool ok = false;
  int v = 0;
  if (s.startsWith(u'$'))
    v = s.mid(1).toInt(&ok, 16);
  else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    v = s.mid(2).toInt(&ok, 16);
  else
    v = s.toInt(&ok, 10);
  // "$1F" gives 31 and "0x10" gives 16, while "12a" or a number outside the range of int fails to
  // convert and gives the default.
  return ok ? v : defaultValue;
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

// Text that is not a number, such as "true", yields the default and is not read as a Boolean word.
bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const {
  refresh();
  return findSection(section) >= 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  refresh();
  return findKey(findSection(section), key) >= 0;
}

QStringList TIniFile::ReadSection(const QString& section) const {
  refresh();
  QStringList keys;
  const int header = findSection(section);
  if (header < 0) return keys;
  const int end = sectionEnd(header);
  // A key repeated within the section is listed once, in its first spelling, which is also the
  // entry findKey returns.
  for (int i = header + 1; i < end; ++i)
    if (lines_[i].kind == Kind::Key && !keys.contains(lines_[i].name, Qt::CaseInsensitive))
      keys << lines_[i].name;
  return keys;
}

QStringList TIniFile::ReadSections() const {
  refresh();
  QStringList names;
  for (const Line& l : lines_)
    if (l.kind == Kind::Section && !names.contains(l.name, Qt::CaseInsensitive)) names << l.name;
  return names;
}

void TIniFile::EraseSection(const QString& section) {
  refresh();
  const int header = findSection(section);
  if (header < 0) return;
  QList<Line> lines = lines_;
  // Comments and blank lines up to the next header go with the section.
  lines.remove(header, sectionEnd(header) - header);
  save(lines);
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
  refresh();
  const int k = findKey(findSection(section), key);
  if (k < 0) return;
  QList<Line> lines = lines_;
  lines.removeAt(k);
  save(lines);
}

void TIniFile::UpdateFile() {
  refresh();
  // When the file is missing and there are no lines, nothing is written, so no empty file appears.
  if (!lines_.isEmpty() || QFileInfo::exists(fileName_)) save(lines_);
}
