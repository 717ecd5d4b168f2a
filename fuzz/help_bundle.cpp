// What the program does with the help reader's output: any bytes as a
// bundle, then everything the help window asks of the archive.
#include "ui/ChmArchive.h"
#include "ui/HelpBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Raw bytes as a bundle, and as the one object of a well-formed bundle
    // (a #SYSTEM file, a page, a table of contents).
    for (const QByteArray& bundle :
         {bytes, helpbundle::header() + helpbundle::record("/#SYSTEM", bytes) + helpbundle::record("/toc.hhc", bytes) +
                     helpbundle::record("/a.htm", bytes)}) {
        ChmArchive archive;
        if (!archive.openBundle(bundle)) continue;
        (void)archive.title();
        const QString topic = archive.defaultTopic();
        (void)archive.read(topic);
        (void)archive.contents();
        (void)decodeHelpText(archive.read(QStringLiteral("/a.htm")));
    }
    (void)parseHelpContents(decodeHelpText(bytes));
    return 0;
}
