// TIniFile: the suite's INI files (KALO.INI, MIRVOPARAM.INI) with the rules of
// the Windows profile routines, because the suite's main program reads and
// writes the same files: sections and keys compare without regard to case,
// values are kept as they stand (no quoting, no escaping), surrounding blanks
// of names and values are dropped on reading, comments and lines this class
// does not understand survive every write, the file is Windows-1252 with CR LF
// line ends and a missing file reads as empty.
//
// Every write is saved at once (as WritePrivateProfileString does), through a
// temporary file renamed over the file when complete, so the file is always
// the old or the new one; a write that cannot be saved raises EIniFileError
// and both the file and the object keep their previous state. Reads notice when another program changed the
// file.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class EIniFileError : public std::runtime_error {
 public:
  explicit EIniFileError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

class TIniFile {
 public:
  explicit TIniFile(const QString& fileName);

  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  void WriteString(const QString& section, const QString& key, const QString& value);
  // Decimal, or hexadecimal with "$" or "0x"; anything else gives the default.
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  void WriteInteger(const QString& section, const QString& key, int value);
  // Any integer other than 0 is true; written as "1" / "0".
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
  void WriteBool(const QString& section, const QString& key, bool value);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSection(const QString& section) const;  // key names, in file order
  QStringList ReadSections() const;
  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& key);
  // Writes are already saved; this saves the current contents once more.
  void UpdateFile();

  // Makes the file, when missing, readable and writable by its owner only,
  // and restricts an existing one the same way, before any secret is written
  // into it (a rewrite keeps the mode of the file it replaces). Raises
  // EIniFileError when the file cannot be made or restricted.
  static void RestringeAoDono(const QString& fileName);

 private:
  enum class Kind { Section, Key, Other };
  struct Line {
    Kind kind = Kind::Other;
    QString raw;    // the line as read (Other lines are written back unchanged)
    QString name;   // section or key name, trimmed
    QString value;  // key value, trimmed
  };

  void refresh() const;
  void load() const;
  void save(const QList<Line>& lines);
  int findSection(const QString& section) const;      // index of the header line, -1
  int sectionEnd(int header) const;                   // index after the section's last line
  int findKey(int header, const QString& key) const;  // -1 when absent
  static void checkName(const QString& name, const QString& what);

  QString fileName_;
  mutable QList<Line> lines_;
  mutable bool unreadable_ = false;  // the file exists but could not be read
  mutable bool loaded_ = false;
  mutable QDateTime stamp_;
  mutable qint64 size_ = -1;
};
