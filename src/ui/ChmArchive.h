#pragma once
// Read access to a compiled HTML help file (.chm): its pages, pictures and
// style sheets by path, its default topic, its title and its table of
// contents. Everything is read on demand; a file that cannot be opened
// leaves the archive empty (isOpen() false) and every read returns nothing.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

// One entry of the help file's table of contents.
struct HelpTopic {
    QString name;   // the caption shown in the contents
    QString local;  // the page inside the help file ("" for a heading only)
    QVector<HelpTopic> children;
};

// The text of a page or contents file of a help file: in the character set it
// declares, else UTF-8 when it is valid UTF-8, else the Windows code page.
QString decodeHelpText(const QByteArray& data);

// The entries of a table of contents in the sitemap format of help files
// (nested <UL> lists of <OBJECT type="text/sitemap"> items with "Name" and
// "Local" parameters).
QVector<HelpTopic> parseHelpContents(const QString& sitemap);

// A help file's objects, read by the help reader process (src/helpreader)
// and kept in memory: the program never runs chmlib itself, so a damaged
// file cannot crash or freeze it. Copies share the objects read.
class ChmArchive {
public:
    // Why open() failed: the file is missing or unreadable, chmlib does not
    // take it for a help file, reading it crashed, hung or gave output that
    // makes no sense (a damaged file), or the reader could not be started.
    enum class Failure { None, Missing, NotHelpFile, Damaged, NoReader };

    ChmArchive() = default;
    explicit ChmArchive(const QString& path) { open(path); }

    // Opens a help file; false when it is missing, unreadable, not a help
    // file or damaged (see failure()).
    bool open(const QString& path);
    // Takes the objects from a bundle the reader wrote (ui/HelpBundle.h);
    // false, and closed, when it is not one.
    bool openBundle(const QByteArray& bundle, const QString& path = {});
    void close();
    bool isOpen() const { return m_data != nullptr; }
    Failure failure() const { return m_failure; }
    // What the sanitizers reported inside chmlib while the reader read the
    // file of the last open() ("AddressSanitizer: FPE in chm_open"): the
    // sanitizer build only, which reads the reader's error output; empty
    // where there was no such report, and always in any other build.
    QString readerReport() const { return m_readerReport; }
    QString path() const { return m_path; }

    // The object at `path` inside the file ("topic.htm", "/img/a.gif"; any
    // letter case), or a null array when it is not there.
    QByteArray read(const QString& path) const;
    bool contains(const QString& path) const;

    // The page the help file opens at; its own setting, else a page named
    // index or default, else its first page. Empty when it holds no page.
    QString defaultTopic() const;
    // The help file's title, or empty.
    QString title() const;
    // Its table of contents, empty when it has none.
    QVector<HelpTopic> contents() const;

    // A path inside the file in the archive's own form: "/" first, "/"
    // between folders, "." and ".." resolved.
    static QString normalise(const QString& path);

    // The help reader program and how long it may take (milliseconds);
    // tests point these elsewhere. By default the reader beside the
    // executable, 5 seconds.
    static void setReaderProgram(const QString& program);
    static QString readerProgram();
    static void setReaderTimeout(int ms);

private:
    struct Data;
    std::shared_ptr<const Data> m_data;
    QString m_path;
    Failure m_failure = Failure::None;
    QString m_readerReport;
};
