#include "ui/ChmArchive.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include "ui/HelpBundle.h"

#ifdef QUOREND_SANITIZE
#include <cstdio>
#include <cstdlib>

#include <QFile>

#include "ui/ReaderReport.h"
#endif

namespace {

QString decodeHtmlEntities(QString s) {
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    QString out;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(s).mid(last, m.capturedStart() - last);
        bool ok = false;
        const uint code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t c = code;
            out += QString::fromUcs4(&c, 1);
        } else {
            out += m.captured(0);
        }
        last = m.capturedEnd();
    }
    out += QStringView(s).mid(last);
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

QString attribute(const QString& tag, const QString& name) {
    const QRegularExpression re(
        QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(tag);
    if (!m.hasMatch()) return {};
    for (int i = 1; i <= 3; ++i)
        if (m.capturedStart(i) >= 0) return decodeHtmlEntities(m.captured(i));
    return {};
}

}  // namespace

QString decodeHelpText(const QByteArray& data) {
    // A declared character set wins; otherwise UTF-8 when the bytes are valid
    // UTF-8, else the Windows code page help files are usually written in.
    QStringDecoder declared = QStringDecoder::decoderForHtml(data);
    if (declared.isValid()) {
        static const QRegularExpression meta(QStringLiteral("charset\\s*=\\s*[\"']?[\\w-]+"),
                                             QRegularExpression::CaseInsensitiveOption);
        if (meta.match(QString::fromLatin1(data.left(2048))).hasMatch()) return declared.decode(data);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(data);
    if (!utf8.hasError()) return text;
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid()) return cp1252.decode(data);
    return QString::fromLatin1(data);
}

QVector<HelpTopic> parseHelpContents(const QString& sitemap) {
    static const QRegularExpression tags(
        QStringLiteral("<(/?)(ul|object|param)\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QVector<HelpTopic> root;
    QVector<QVector<HelpTopic>*> lists{&root};  // the list new entries join
    QVector<bool> pushed;                       // per open <UL>: whether it opened a sub-list
    bool inItem = false;
    HelpTopic item;
    for (auto it = tags.globalMatch(sitemap); it.hasNext();) {
        const auto m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString tag = m.captured(2).toLower();
        if (tag == QLatin1String("ul")) {
            if (!closing) {
                // A nested list belongs to the entry just before it.
                const bool nested = !pushed.isEmpty() && !lists.last()->isEmpty();
                if (nested) lists.push_back(&lists.last()->last().children);
                pushed.push_back(nested);
            } else if (!pushed.isEmpty()) {
                if (pushed.takeLast()) lists.pop_back();
            }
        } else if (tag == QLatin1String("object")) {
            if (!closing) {
                inItem = attribute(m.captured(0), QStringLiteral("type")).compare(
                             QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
                item = HelpTopic{};
            } else if (inItem) {
                inItem = false;
                if (!item.name.isEmpty() || !item.local.isEmpty()) lists.last()->push_back(item);
            }
        } else if (tag == QLatin1String("param") && inItem) {
            const QString name = attribute(m.captured(0), QStringLiteral("name"));
            const QString value = attribute(m.captured(0), QStringLiteral("value"));
            if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && item.name.isEmpty())
                item.name = value;
            else if (name.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 && item.local.isEmpty())
                item.local = value;
        }
    }
    return root;
}

struct ChmArchive::Data {
    QHash<QString, QByteArray> objects;  // by normalised path in lower case
    QStringList order;                   // normalised paths, in the file's order
    QString defaultTopic, contentsFile, title;
};

namespace {

QString& readerOverride() {
    static QString program;
    return program;
}

int& readerTimeout() {
    static int ms = 5000;
    return ms;
}

QString key(const QString& path) { return ChmArchive::normalise(path).toLower(); }

// "#SYSTEM": a version number, then entries of a 16-bit code, a 16-bit
// length and that many bytes; code 0 names the contents file, 2 the default
// topic, 3 the title, each as a zero-terminated text.
void readSystemFile(const QByteArray& sys, QString* contentsFile, QString* defaultTopic, QString* title) {
    qsizetype at = 4;
    while (at + 4 <= sys.size()) {
        const auto byte = [&](qsizetype i) { return quint16(quint8(sys[i])); };
        const quint16 code = quint16(byte(at) | (byte(at + 1) << 8));
        const quint16 len = quint16(byte(at + 2) | (byte(at + 3) << 8));
        at += 4;
        if (at + len > sys.size()) break;
        QByteArray value = sys.mid(at, len);
        const qsizetype nul = value.indexOf('\0');
        if (nul >= 0) value.truncate(nul);
        const QString text = decodeHelpText(value).trimmed();
        if (code == 0) *contentsFile = text;
        else if (code == 2) *defaultTopic = text;
        else if (code == 3) *title = text;
        at += len;
    }
}

#ifdef QUOREND_SANITIZE
// The sanitizer build reads the reader's error output, where the sanitizers
// report (ui/ReaderReport.h): a report in the reader's own code ends this
// process, as a report in its own code would, so that what opened the file
// (a test) fails with it; a report inside chmlib, on a damaged file, is said
// and kept, and the file is damaged as ever.
class ReaderErrors {
public:
    explicit ReaderErrors(QProcess& reader) : m_reader(reader) {
        // Where chmlib goes past memory, the report must say whose memory it
        // was: the stack of each allocation is followed whole, through Qt
        // and chmlib, which keep no frame pointers.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           options + (options.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0"));
        reader.setProcessEnvironment(environment);
    }
    // Takes in what the reader has written so far (a report is a few
    // kilobytes; past 1 MB the rest is let go).
    void take() {
        const QByteArray more = m_reader.readAllStandardError();
        m_errors += more.left(qMax<qsizetype>(0, 1024 * 1024 - m_errors.size()));
    }
    // A reader that has begun a report when its time is up is given once a
    // minute more to end it (naming its frames takes a while on a busy
    // machine), so that a report of its own is not cut short and taken for
    // a damaged file.
    bool graceForReport(QDeadlineTimer* deadline) {
        take();
        if (m_errors.isEmpty() || m_graceGiven) return false;
        m_graceGiven = true;
        *deadline = QDeadlineTimer(60000);
        return true;
    }
    // Once the reader has ended: the summary of a report inside chmlib, or
    // empty.
    QString answer(const QString& file) {
        take();
        const ReaderReport report = judgeReaderReport(m_errors);
        const QByteArray name = QFile::encodeName(file);
        if (report.origin == ReaderReport::Origin::Reader) {
            std::fprintf(stderr, "%s\nquorend-helpreader: %s: the report above is in the help reader's own code\n",
                         m_errors.constData(), name.constData());
            std::fflush(stderr);
            std::abort();
        }
        if (report.origin == ReaderReport::Origin::None) return {};
        std::fprintf(stderr, "quorend-helpreader: %s: a report inside chmlib, contained (the file is damaged): %s\n",
                     name.constData(), report.summary.toUtf8().constData());
        return report.summary;
    }

private:
    QProcess& m_reader;
    QByteArray m_errors;
    bool m_graceGiven = false;
};
#endif

}  // namespace

void ChmArchive::setReaderProgram(const QString& program) { readerOverride() = program; }

QString ChmArchive::readerProgram() {
    if (!readerOverride().isEmpty()) return readerOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorend-helpreader"));
}

void ChmArchive::setReaderTimeout(int ms) { readerTimeout() = ms > 0 ? ms : 5000; }

QString ChmArchive::normalise(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "file.chm::/topic.htm" and "ms-its:file.chm::/topic.htm" name a page
    // of a help file; only the page is ours to find.
    const qsizetype sep = p.indexOf(QLatin1String("::"));
    if (sep >= 0) p = p.mid(sep + 2);
    QStringList parts;
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts << part;
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

bool ChmArchive::open(const QString& path) {
    close();
    m_readerReport.clear();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        m_failure = Failure::Missing;
        return false;
    }
    QProcess reader;
    reader.setProcessChannelMode(QProcess::SeparateChannels);
#ifdef QUOREND_SANITIZE
    ReaderErrors errors(reader);
#else
    reader.setStandardErrorFile(QProcess::nullDevice());
#endif
    reader.start(readerProgram(), {info.absoluteFilePath()}, QIODevice::ReadOnly);
    // The reader's output is taken in as it comes, so a large file cannot
    // stall it on a full pipe; a reader that does not end in time is killed.
    QByteArray bundle;
    QDeadlineTimer deadline(readerTimeout());
    bool ended = reader.waitForStarted(readerTimeout());
    while (ended && reader.state() != QProcess::NotRunning) {
#ifdef QUOREND_SANITIZE
        if (deadline.hasExpired() && errors.graceForReport(&deadline)) continue;
#endif
        if (deadline.hasExpired() || bundle.size() > helpbundle::kMaxBundleSize) {
            ended = false;
            break;
        }
        const int slice = int(qMin<qint64>(deadline.remainingTime(), 100));
        if (!reader.waitForReadyRead(slice) && reader.state() != QProcess::NotRunning)
            reader.waitForFinished(slice);  // its output closed: wait for its end
        bundle += reader.readAllStandardOutput();
#ifdef QUOREND_SANITIZE
        errors.take();
#endif
    }
    if (!ended && reader.error() == QProcess::FailedToStart) {
        m_failure = Failure::NoReader;
        return false;
    }
    if (!ended) {
        reader.kill();
        reader.waitForFinished(1000);
        m_failure = Failure::Damaged;
        return false;
    }
#ifdef QUOREND_SANITIZE
    m_readerReport = errors.answer(info.absoluteFilePath());
#endif
    bundle += reader.readAllStandardOutput();
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 2) {
        m_failure = Failure::NotHelpFile;
        return false;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 ||
        !openBundle(bundle, info.absoluteFilePath())) {
        close();
        m_failure = Failure::Damaged;
        return false;
    }
    return true;
}

bool ChmArchive::openBundle(const QByteArray& bundle, const QString& path) {
    close();
    QVector<helpbundle::Object> objects;
    if (!helpbundle::decode(bundle, &objects)) {
        m_failure = Failure::Damaged;
        return false;
    }
    auto data = std::make_shared<Data>();
    for (auto& [name, bytes] : objects) {
        const QString normal = normalise(name);
        const QString k = normal.toLower();
        if (data->objects.contains(k)) continue;
        data->objects.insert(k, bytes);
        data->order << normal;
    }
    readSystemFile(data->objects.value(QStringLiteral("/#system")), &data->contentsFile, &data->defaultTopic,
                   &data->title);
    m_data = std::move(data);
    m_path = path;
    return true;
}

void ChmArchive::close() {
    m_data.reset();
    m_path.clear();
    m_failure = Failure::None;
}

QByteArray ChmArchive::read(const QString& path) const {
    if (!m_data) return {};
    const auto it = m_data->objects.constFind(key(path));
    if (it == m_data->objects.constEnd()) return {};
    return it->isNull() ? QByteArray("") : *it;
}

bool ChmArchive::contains(const QString& path) const { return m_data && m_data->objects.contains(key(path)); }

QString ChmArchive::title() const { return m_data ? m_data->title : QString(); }

QString ChmArchive::defaultTopic() const {
    if (!m_data) return {};
    if (!m_data->defaultTopic.isEmpty() && contains(m_data->defaultTopic)) return normalise(m_data->defaultTopic);
    for (const char* name : {"/index.htm", "/index.html", "/default.htm", "/default.html"})
        if (contains(QString::fromLatin1(name))) return QString::fromLatin1(name);
    for (const QString& name : m_data->order)
        if (name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
            name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            return name;
    return {};
}

QVector<HelpTopic> ChmArchive::contents() const {
    if (!m_data) return {};
    QString file = m_data->contentsFile;
    if (file.isEmpty() || !contains(file)) {
        file.clear();
        for (const QString& name : m_data->order)
            if (name.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive)) {
                file = name;
                break;
            }
    }
    if (file.isEmpty()) return {};
    return parseHelpContents(decodeHelpText(read(file)));
}
