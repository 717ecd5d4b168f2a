/*
 * Dumps every object of a help file into a bundle. dumpHelpFile writes the header, opens the file
 * and has chm_enumerate call addObject once per object, which appends a record and stops the walk
 * past a size bound. Dump carries the output and that stop, which is read after closing the file.
 */
#include "helpreader/ChmDump.h"

#include <chm_lib.h>

#include "ui/HelpBundle.h"

namespace {

struct Dump {
    QByteArray* out;
    bool tooLarge = false;
};

int addObject(chmFile* file, chmUnitInfo* ui, void* context) {
    auto* dump = static_cast<Dump*>(context);
    const QByteArray path(ui->path);
    if (path.startsWith("::")) return CHM_ENUMERATOR_CONTINUE;  // the archive's own bookkeeping
    if (ui->length > helpbundle::kMaxObjectSize) {
        dump->tooLarge = true;
        return CHM_ENUMERATOR_FAILURE;
    }
    QByteArray data(qsizetype(ui->length), '\0');
    if (ui->length > 0) {
        const LONGINT64 got = chm_retrieve_object(file, ui, reinterpret_cast<unsigned char*>(data.data()), 0,
                                                  LONGINT64(ui->length));
        // A short read keeps only the bytes returned, and zero or a failure leaves the object
        // empty.
        data.truncate(got > 0 ? qsizetype(got) : 0);
    }
    *dump->out += helpbundle::record(path, data);
    if (dump->out->size() > helpbundle::kMaxBundleSize) {
        dump->tooLarge = true;
        return CHM_ENUMERATOR_FAILURE;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

}  // namespace

DumpResult dumpHelpFile(const char* path, QByteArray* bundle) {
    *bundle = helpbundle::header();
    chmFile* file = chm_open(path);
    if (!file) return DumpResult::NotHelpFile;
    Dump dump{bundle};
    const int listed = chm_enumerate(file, CHM_ENUMERATE_ALL, addObject, &dump);
    chm_close(file);
    // This is checked before the count, since stopping with CHM_ENUMERATOR_FAILURE also makes
    // chm_enumerate return 0.
    if (dump.tooLarge) return DumpResult::TooLarge;
    return listed ? DumpResult::Done : DumpResult::Damaged;
}
