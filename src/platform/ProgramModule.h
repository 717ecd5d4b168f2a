#pragma once
// A module beside the program (quorend-net.so, quorend-print.so): a
// shared library that the program loads when it first needs one of its
// functions, so that a start of the program does not load the libraries the
// module brings. Once loaded it stays loaded and its function is kept.

#include <QString>

class ProgramModule {
public:
    // `fileName` beside the program; `what` names the module in messages
    // ("network", "printing"); `symbol` is its one function.
    ProgramModule(QString fileName, QString what, const char* symbol);

    // Where the module is looked for instead (programs not built beside it,
    // such as the tests); empty: beside the program.
    void setPath(const QString& path) { m_chosenPath = path; }

    // The module's function, loaded from where it is looked for now; null
    // with `*error` set when the module cannot be loaded or lacks it.
    template <class Fn>
    Fn function(QString* error) {
        return reinterpret_cast<Fn>(resolve(error));
    }

private:
    void (*resolve(QString* error))();

    QString m_fileName;
    QString m_what;
    const char* m_symbol;
    QString m_chosenPath;
    QString m_loadedFrom;
    void (*m_function)() = nullptr;
};
