#pragma once
// Read access to a compiled HTML help file (.chm): its pages, pictures and
// style sheets by path, its default topic, its title and its table of
// contents. Everything is read on demand; a file that cannot be opened
// leaves the archive empty (isOpen() false) and every read returns nothing.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

struct chmFile;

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

class ChmArchive {
public:
    ChmArchive() = default;
    explicit ChmArchive(const QString& path) { open(path); }
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    // Opens a help file; false when it is missing, unreadable or not a help
    // file.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    QString path() const { return m_path; }

    // The object at `path` inside the file ("topic.htm", "/img/a.gif"; any
    // letter case), or a null array when it is not there.
    QByteArray read(const QString& path) const;
    bool contains(const QString& path) const;

    // The page the help file opens at; its own setting, else a page named
    // index or default, else its first page. Empty when it holds no page.
    QString defaultTopic() const;
    // The help file's title, or empty.
    QString title() const { return m_title; }
    // Its table of contents, empty when it has none.
    QVector<HelpTopic> contents() const;

    // A path inside the file in the archive's own form: "/" first, "/"
    // between folders, "." and ".." resolved.
    static QString normalise(const QString& path);

private:
    void readSystemFile();
    QString firstPage() const;

    struct Closer {
        void operator()(chmFile* f) const;
    };
    std::unique_ptr<chmFile, Closer> m_file;
    QString m_path;
    QString m_defaultTopic;
    QString m_contentsFile;
    QString m_title;
};
