#include "ui/ChmArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <cstring>

#ifdef QUOREND_HAVE_CHMLIB
#include <chm_lib.h>
#endif

namespace {

// No object of a help file is larger than this; a larger length means a
// damaged file.
constexpr quint64 kMaxObjectSize = 64ull * 1024 * 1024;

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

void ChmArchive::Closer::operator()(chmFile* f) const {
#ifdef QUOREND_HAVE_CHMLIB
    if (f) chm_close(f);
#else
    Q_UNUSED(f);
#endif
}

ChmArchive::~ChmArchive() = default;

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
#ifdef QUOREND_HAVE_CHMLIB
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return false;
    chmFile* f = chm_open(QFile::encodeName(info.absoluteFilePath()).constData());
    if (!f) return false;
    m_file.reset(f);
    m_path = info.absoluteFilePath();
    readSystemFile();
    return true;
#else
    Q_UNUSED(path);
    return false;
#endif
}

void ChmArchive::close() {
    m_file.reset();
    m_path.clear();
    m_defaultTopic.clear();
    m_contentsFile.clear();
    m_title.clear();
}

QByteArray ChmArchive::read(const QString& path) const {
#ifdef QUOREND_HAVE_CHMLIB
    if (!m_file) return {};
    const QByteArray name = normalise(path).toUtf8();
    chmUnitInfo ui;
    std::memset(&ui, 0, sizeof ui);
    if (chm_resolve_object(m_file.get(), name.constData(), &ui) != CHM_RESOLVE_SUCCESS) return {};
    if (ui.length > kMaxObjectSize) return {};
    if (ui.length == 0) return QByteArray("");
    QByteArray data(qsizetype(ui.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(m_file.get(), &ui,
                                              reinterpret_cast<unsigned char*>(data.data()), 0,
                                              LONGINT64(ui.length));
    if (got <= 0) return {};
    data.truncate(qsizetype(got));
    return data;
#else
    Q_UNUSED(path);
    return {};
#endif
}

bool ChmArchive::contains(const QString& path) const {
#ifdef QUOREND_HAVE_CHMLIB
    if (!m_file) return false;
    chmUnitInfo ui;
    std::memset(&ui, 0, sizeof ui);
    return chm_resolve_object(m_file.get(), normalise(path).toUtf8().constData(), &ui) == CHM_RESOLVE_SUCCESS;
#else
    Q_UNUSED(path);
    return false;
#endif
}

void ChmArchive::readSystemFile() {
    // "#SYSTEM": a version number, then entries of a 16-bit code, a 16-bit
    // length and that many bytes; code 0 names the contents file, 2 the
    // default topic, 3 the title, each as a zero-terminated text.
    const QByteArray sys = read(QStringLiteral("/#SYSTEM"));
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
        if (code == 0) m_contentsFile = text;
        else if (code == 2) m_defaultTopic = text;
        else if (code == 3) m_title = text;
        at += len;
    }
}

QString ChmArchive::firstPage() const {
    QString first;
#ifdef QUOREND_HAVE_CHMLIB
    if (!m_file) return {};
    auto collect = [](chmFile*, chmUnitInfo* ui, void* context) -> int {
        auto* out = static_cast<QString*>(context);
        const QString name = QString::fromUtf8(ui->path);
        if (name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
            name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) {
            *out = name;
            return CHM_ENUMERATOR_SUCCESS;
        }
        return CHM_ENUMERATOR_CONTINUE;
    };
    chm_enumerate(m_file.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collect, &first);
#endif
    return first;
}

QString ChmArchive::defaultTopic() const {
    if (!m_file) return {};
    if (!m_defaultTopic.isEmpty() && contains(m_defaultTopic)) return normalise(m_defaultTopic);
    for (const char* name : {"/index.htm", "/index.html", "/default.htm", "/default.html"})
        if (contains(QString::fromLatin1(name))) return QString::fromLatin1(name);
    return firstPage();
}

QVector<HelpTopic> ChmArchive::contents() const {
    QString file = m_contentsFile;
    if (file.isEmpty() || !contains(file)) {
        file.clear();
#ifdef QUOREND_HAVE_CHMLIB
        if (m_file) {
            auto find = [](chmFile*, chmUnitInfo* ui, void* context) -> int {
                const QString name = QString::fromUtf8(ui->path);
                if (!name.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive)) return CHM_ENUMERATOR_CONTINUE;
                *static_cast<QString*>(context) = name;
                return CHM_ENUMERATOR_SUCCESS;
            };
            chm_enumerate(m_file.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, find, &file);
        }
#endif
    }
    if (file.isEmpty()) return {};
    return parseHelpContents(decodeHelpText(read(file)));
}
