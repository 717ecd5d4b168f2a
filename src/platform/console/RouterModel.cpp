/*
 * Builds, once, a command language for each console mode and runs typed lines against a set of
 * router configurations. Language registers every pattern in one of six grammars and keeps a
 * single Command table whose index is the id each grammar returns; RouterModel parses a line with
 * the grammar of its current mode, looks the id up and acts on the Action found there. The model
 * holds the loaded devices, the running copies it edits, the startup copies that a save
 * overwrites, the current mode and section, and a stack of telnet sessions. execute is the entry
 * for a typed line: it handles blank lines and '?' help, records history, then goes through
 * runExec or runConfig, which reach store and the remove helpers that rewrite sections in place.
 */
#include "platform/console/RouterModel.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <vector>

#include "platform/Clock.h"
#include "platform/console/CommandGrammar.h"
#include "platform/console/RouterNetwork.h"

namespace console {

namespace {

// What a command does. Commands that only set a configuration line are
// stored (Store); the line replaces an earlier one with the same first
// `keyWords` words ("ip address", "description"), or with the same `key` when
// two spellings set one thing ("ip domain-name", "ip domain name"), or with
// neither is added once. With keepsNo, "no <command>" is itself kept as a line
// ("no auto-summary").
enum class Action {
    Enable, Disable, Logout, Configure, ShowRunning, ShowStartup, ShowBrief, ShowRoutes, ShowProtocols,
    ShowInterfaces, ShowInterface, ShowVersion, ShowHistory, ShowClock, ShowAccessLists, Ping, Telnet, Save,
    // Store is the plain case; IpAddress, Secret and OspfArea also store a line but check or
    // change it first, or add something else alongside it.
    Hostname, Interface, Router, Line, End, Exit, Do, No, Store, IpAddress, Shutdown, Secret, OspfArea
};

// These predicates take the interface name as it follows "interface " in the section header and
// say whether an interface-only command applies to it.
bool serialInterface(const QString& name) { return name.startsWith(QLatin1String("Serial")); }
// Matches any name containing "Ethernet", so FastEthernet0/0 and GigabitEthernet0/1 both fit.
bool ethernetInterface(const QString& name) { return name.contains(QLatin1String("Ethernet")); }
bool addressedInterface(const QString& name) { return !name.startsWith(QLatin1String("Null")); }

// keyWords 0 makes the whole line its own key, so an identical line is the only one it replaces; a
// non-null key overrides keyWords in keyOf.
struct Command {
    Action action;
    int keyWords = 0;
    bool keepsNo = false;
    const char* key = nullptr;
    // An interface command that only some kinds of interface have ("clock
    // rate" on a serial line); on others a router refuses it at word
    // `refusedWord`, the first it does not know there.
    bool (*fits)(const QString& interfaceName) = nullptr;
    // Index into the words of the typed line; the default 0 refuses at the command's first word.
    int refusedWord = 0;
};

// One commands vector serves all six grammars, so an id is unique across modes and commandOf needs
// no mode.
struct Language {
    std::vector<Command> commands;
    Grammar user, privileged, config, interface, router, line;

    // The id passed to the grammar is the size before push_back, so it is exactly the index the
    // Command lands at; swapping these two steps would shift every lookup by one.
    void add(Grammar& g, const char* pattern, Command c) {
        g.add(int(commands.size()), QLatin1String(pattern));
        commands.push_back(c);
    }
    // Attaches a help text to a single keyword word in a grammar; help lists these texts for the
    // words that can come next.
    static void describe(Grammar& g, std::initializer_list<std::pair<const char*, const char*>> help) {
        for (const auto& [k, text] : help) g.describe(QLatin1String(k), QLatin1String(text));
    }
    void addExec(Grammar& g, bool privileged);
    void addModeEnd(Grammar& g);
    Language();
};

// The user and privileged grammars share the commands above the branch; the privileged grammar is
// a superset of the user grammar.
void Language::addExec(Grammar& g, bool privileged) {
    add(g, "enable", {Action::Enable});
    add(g, "exit", {Action::Logout});
    add(g, "logout", {Action::Logout});
    add(g, "show ip interface brief", {Action::ShowBrief});
    add(g, "show ip route", {Action::ShowRoutes});
    add(g, "show interfaces", {Action::ShowInterfaces});
    add(g, "show interfaces <if>", {Action::ShowInterface});
    add(g, "show version", {Action::ShowVersion});
    add(g, "show history", {Action::ShowHistory});
    add(g, "show clock", {Action::ShowClock});
    add(g, "ping <word>", {Action::Ping});
    add(g, "telnet <word>", {Action::Telnet});
    // Only privileged EXEC can enter configuration, show the configurations, or save; all three
    // spellings of saving map to Action::Save.
    if (privileged) {
        add(g, "disable", {Action::Disable});
        add(g, "configure terminal", {Action::Configure});
        add(g, "show running-config", {Action::ShowRunning});
        add(g, "show startup-config", {Action::ShowStartup});
        add(g, "show ip protocols", {Action::ShowProtocols});
        add(g, "show access-lists", {Action::ShowAccessLists});
        add(g, "copy running-config startup-config", {Action::Save});
        add(g, "write memory", {Action::Save});
        add(g, "write", {Action::Save});
    }
    describe(g, {{"enable", "Turn on privileged commands"},
                 {"disable", "Turn off privileged commands"},
                 {"exit", "Exit from the EXEC"},
                 {"logout", "Exit from the EXEC"},
                 {"configure", "Enter configuration mode"},
                 {"terminal", "Configure from the terminal"},
                 {"show", "Show running system information"},
                 {"ping", "Send echo messages"},
                 {"telnet", "Open a telnet connection"},
                 {"copy", "Copy from one file to another"},
                 {"write", "Write running configuration to memory"},
                 {"memory", "Write to NV memory"},
                 {"running-config", "Current operating configuration"},
                 {"startup-config", "Contents of startup configuration"},
                 {"ip", "IP information"},
                 {"interface", "IP interface status and configuration"},
                 {"interfaces", "Interface status and configuration"},
                 {"brief", "Brief summary of IP status and configuration"},
                 {"route", "IP routing table"},
                 {"protocols", "IP routing protocol process parameters and statistics"},
                 {"access-lists", "List access lists"},
                 {"version", "System hardware and software status"},
                 {"history", "Display the session command history"},
                 {"clock", "Display the system clock"}});
}

// Every configuration mode, sub-modes included, gets end, exit, do and no; "do" and "no" take the
// rest of the line, which doCommand and negate parse again themselves.
void Language::addModeEnd(Grammar& g) {
    add(g, "end", {Action::End});
    add(g, "exit", {Action::Exit});
    add(g, "do <line>", {Action::Do});
    add(g, "no <line>", {Action::No});
    describe(g, {{"end", "Exit from configure mode"},
                 {"exit", "Exit from the current mode"},
                 {"do", "To run exec commands in config mode"},
                 {"no", "Negate a command or set its defaults"}});
}

// Builds each grammar and its help texts; the pattern words are what the grammars parse, while the
// Command fields decide what storing or negating the line does.
Language::Language() {
    addExec(user, false);
    addExec(privileged, true);

    add(config, "hostname <word>", {Action::Hostname});
    add(config, "interface <if>", {Action::Interface});
    add(config, "router ospf <num>", {Action::Router});
    add(config, "router rip", {Action::Router});
    add(config, "router eigrp <num>", {Action::Router});
    // A single terminal line of any kind, while the next pattern takes a vty range such as "line
    // vty 0 4".
    add(config, "line console|vty|aux <num>", {Action::Line});
    add(config, "line vty <num> <num>", {Action::Line});
    add(config, "ip route <ip> <ip> <ip>", {Action::Store});
    add(config, "ip route <ip> <ip> <if>", {Action::Store});
    add(config, "ip route <ip> <ip> <ip> <num>", {Action::Store});
    // Both spellings share the key "ip domain lookup", so one replaces the other; keepsNo keeps
    // "no ip domain lookup" as a line, and withoutNo gives it that same key.
    add(config, "ip domain-lookup", {Action::Store, 2, true, "ip domain lookup"});
    add(config, "ip domain lookup", {Action::Store, 3, true, "ip domain lookup"});
    add(config, "ip domain-name <word>", {Action::Store, 2, false, "ip domain name"});
    add(config, "ip domain name <word>", {Action::Store, 3, false, "ip domain name"});
    add(config, "ip routing", {Action::Store, 2, true});
    add(config, "ip nat <line>", {Action::Store});
    add(config, "access-list <num> permit|deny|remark <line>", {Action::Store});
    // keyWords 2 makes "banner motd" the key, so a new motd banner replaces the old one while a
    // login banner stays beside it.
    add(config, "banner motd|login|exec <line>", {Action::Store, 2});
    add(config, "enable secret <word>", {Action::Secret, 2});
    add(config, "enable password <word>", {Action::Store, 2});
    // With keyWords 2 the key is "username <name>", so giving a user a secret replaces that user's
    // password line and the reverse.
    add(config, "username <word> password <word>", {Action::Store, 2});
    add(config, "username <word> secret <word>", {Action::Secret, 2});
    add(config, "service password-encryption", {Action::Store, 2});
    add(config, "cdp run", {Action::Store, 2, true});
    addModeEnd(config);
    describe(config, {{"hostname", "Set system's network name"},
                      {"interface", "Select an interface to configure"},
                      {"router", "Enable a routing process"},
                      {"ospf", "Open Shortest Path First (OSPF)"},
                      {"rip", "Routing Information Protocol (RIP)"},
                      {"eigrp", "Enhanced Interior Gateway Routing Protocol (EIGRP)"},
                      {"line", "Configure a terminal line"},
                      {"ip", "Global IP configuration subcommands"},
                      {"route", "Establish static routes"},
                      {"domain", "IP DNS Resolver"},
                      {"domain-lookup", "Enable IP Domain Name System hostname translation"},
                      {"domain-name", "Define the default domain name"},
                      {"lookup", "Enable IP Domain Name System hostname translation"},
                      {"name", "Define the default domain name"},
                      {"access-list", "Add an access list entry"},
                      {"banner", "Define a login banner"},
                      {"enable", "Modify enable password parameters"},
                      {"username", "Establish User Name Authentication"},
                      {"service", "Modify use of network based services"},
                      {"cdp", "Global CDP configuration subcommands"}});

    // keyWords 2 lets a new primary address replace the old one; on Null interfaces it is refused
    // at word 1, the word "address".
    add(interface, "ip address <ip> <ip>",
        {.action = Action::IpAddress, .keyWords = 2, .fits = addressedInterface, .refusedWord = 1});
    // No keyWords, so each secondary address is keyed by its whole line and a new primary never
    // replaces it.
    add(interface, "ip address <ip> <ip> secondary",
        {.action = Action::Store, .fits = addressedInterface, .refusedWord = 1});
    add(interface, "shutdown", {Action::Shutdown, 1});
    add(interface, "description <line>", {Action::Store, 1});
    // refusedWord is left at 0, so on a non-serial interface the error caret points at "clock".
    add(interface, "clock rate <num>", {.action = Action::Store, .keyWords = 2, .fits = serialInterface});
    add(interface, "bandwidth <num>", {Action::Store, 1});
    add(interface, "encapsulation ppp|hdlc|frame-relay",
        {.action = Action::Store, .keyWords = 1, .fits = serialInterface, .refusedWord = 1});
    add(interface, "speed 10|100|1000|auto", {.action = Action::Store, .keyWords = 1, .fits = ethernetInterface});
    add(interface, "duplex auto|full|half", {.action = Action::Store, .keyWords = 1, .fits = ethernetInterface});
    add(interface, "ip access-group <word> in|out", {Action::Store});
    add(interface, "ip nat inside|outside", {Action::Store, 2});
    add(interface, "ip helper-address <ip>", {Action::Store});
    // One area per interface, whatever the process: a later line replaces it.
    add(interface, "ip ospf <num> area <num>", {Action::OspfArea, 4, false, "ip ospf area"});
    add(interface, "ip ospf <num> area <ip>", {Action::OspfArea, 4, false, "ip ospf area"});
    add(interface, "ip ospf <line>", {Action::Store});
    add(interface, "cdp enable", {Action::Store, 2, true});
    addModeEnd(interface);
    describe(interface, {{"ip", "Interface Internet Protocol config commands"},
                         {"address", "Set the IP address of an interface"},
                         {"shutdown", "Shutdown the selected interface"},
                         {"description", "Interface specific description"},
                         {"clock", "Configure serial interface clock"},
                         {"bandwidth", "Set bandwidth informational parameter"},
                         {"encapsulation", "Set encapsulation type for an interface"},
                         {"speed", "Configure speed operation"},
                         {"duplex", "Configure duplex operation"},
                         {"cdp", "CDP interface subcommands"}});

    // Router-mode lines are stored in the current "router ..." section in the order they are
    // typed; only version, router-id and maximum-paths replace earlier lines by key.
    add(router, "network <ip>", {Action::Store});
    add(router, "network <ip> <ip>", {Action::Store});
    add(router, "network <ip> <ip> area <num>", {Action::Store});
    add(router, "version 1|2", {Action::Store, 1});
    add(router, "auto-summary", {Action::Store, 1, true});
    add(router, "passive-interface <if>", {Action::Store});
    add(router, "passive-interface default", {Action::Store});
    add(router, "router-id <ip>", {Action::Store, 1});
    add(router, "redistribute <line>", {Action::Store});
    add(router, "default-information originate", {Action::Store, 2});
    add(router, "maximum-paths <num>", {Action::Store, 1});
    addModeEnd(router);
    describe(router, {{"network", "Enable routing on an IP network"},
                      {"version", "Set routing protocol version"},
                      {"auto-summary", "Enable automatic network number summarization"},
                      {"passive-interface", "Suppress routing updates on an interface"},
                      {"router-id", "router-id for this process"},
                      {"redistribute", "Redistribute information from another routing protocol"},
                      {"default-information", "Control distribution of default information"},
                      {"maximum-paths", "Forward packets over multiple paths"}});

    // "login" keeps its "no" form as a line, and it shares the key "login" with "login local"
    // (keyWords 1), so each replaces the other.
    add(line, "password <word>", {Action::Store, 1});
    add(line, "login", {Action::Store, 1, true});
    add(line, "login local", {Action::Store, 1});
    add(line, "exec-timeout <num> <num>", {Action::Store, 1});
    add(line, "logging synchronous", {Action::Store, 2, true});
    add(line, "transport input <line>", {Action::Store, 2});
    addModeEnd(line);
    describe(line, {{"password", "Set a password"},
                    {"login", "Enable password checking"},
                    {"exec-timeout", "Set the EXEC timeout"},
                    {"logging", "Modify message logging facilities"},
                    {"transport", "Define transport protocols for line"}});
}

// A function-local static, built once on first use; later calls return the same tables.
const Language& language() {
    static const Language l;
    return l;
}

// The return after the switch covers a Mode value outside the six named ones.
const Grammar& grammarFor(Mode mode) {
    const Language& l = language();
    switch (mode) {
    case Mode::User: return l.user;
    case Mode::Privileged: return l.privileged;
    case Mode::Config: return l.config;
    case Mode::Interface: return l.interface;
    case Mode::Router: return l.router;
    case Mode::Line: return l.line;
    }
    return l.user;
}

// The parse result's id is an index into the shared table; it is only meaningful when the parse
// succeeded.
const Command& commandOf(const ParseResult& r) { return language().commands[size_t(r.id)]; }

bool isSubMode(Mode m) { return m == Mode::Interface || m == Mode::Router || m == Mode::Line; }

// Where a new global line goes: after the entries of its kind, in the order a
// router lists its configuration.
int rankOf(const QString& header) {
    static const std::pair<const char*, int> ranks[] = {
        {"interface ", 2}, {"router ", 3}, {"ip route ", 4}, {"ip nat ", 4}, {"access-list ", 5},
        {"banner ", 6},    {"line ", 7}};
    for (const auto& [prefix, rank] : ranks)
        if (header.startsWith(QLatin1String(prefix))) return rank;
    return 1;
}

// Where an entry goes in a device's configuration: after the entries of its kind.
int rankedPosition(const RouterDevice& d, const QString& header) {
    const int rank = rankOf(header);
    int at = 0;
    for (int i = 0; i < d.sections.size(); ++i)
        if (rankOf(d.sections[i].header) <= rank) at = i + 1;
    return at;
}

void insertByRank(RouterDevice& d, const QString& header) {
    d.sections.insert(rankedPosition(d, header), ConfigSection{header, {}});
}

// The lines a router shows for an interface nobody has configured: a physical
// port is shut down, a loopback, tunnel or VLAN interface is up; neither has
// an address. Sub-interfaces and Null0 show none.
QStringList unconfiguredInterfaceLines(const QString& name) {
    if (name.contains(QLatin1Char('.')) || name.startsWith(QLatin1String("Null"))) return {};
    const QString noAddress = QStringLiteral("no ip address");
    if (name.startsWith(QLatin1String("Loopback")) || name.startsWith(QLatin1String("Tunnel")) ||
        name.startsWith(QLatin1String("Vlan")))
        return {noAddress};
    return {noAddress, QStringLiteral("shutdown")};
}

// The column at which a router refuses a command that the interface being
// configured does not have ("clock rate" on an Ethernet port), or -1.
int refusedColumn(const Command& c, Mode mode, const QString& section, const QString& line) {
    if (mode != Mode::Interface || !c.fits || c.fits(section.mid(10))) return -1;
    return splitWords(line).value(c.refusedWord).column;
}

QString keyOf(const Command& c, const QStringList& values) {
    if (c.key) return QLatin1String(c.key);
    return c.keyWords > 0 ? values.mid(0, c.keyWords).join(QLatin1Char(' ')) : values.join(QLatin1Char(' '));
}

// Lets a stored "no X" line share its key with "X", so each replaces the other.
QString withoutNo(const QString& line) {
    return line.startsWith(QLatin1String("no ")) ? line.mid(3) : line;
}

bool startsWithWords(const QString& line, const QString& words) {
    return line == words || line.startsWith(words + QLatin1Char(' '));
}

// A secret is kept as a digest, never as typed.
QString hiddenSecret(const QString& secret) {
    const QByteArray digest = QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Md5).toBase64();
    const QByteArray salt =
        QCryptographicHash::hash(secret.toUtf8() + "salt", QCryptographicHash::Sha1).toBase64().left(4);
    return QStringLiteral("5 $1$") + QString::fromLatin1(salt) + QLatin1Char('$') +
           QString::fromLatin1(digest.left(22));
}

}  // namespace

// Starts with a single default device, since load replaces an empty list with one.
RouterModel::RouterModel() { load({}); }

// m_loaded is kept unchanged so that restart can return to it; the running and startup copies are
// made only in restart.
void RouterModel::load(QVector<RouterDevice> devices) {
    if (devices.isEmpty()) devices.push_back(defaultDevice());
    m_loaded = std::move(devices);
    restart();
}

// Running and startup both go back to the loaded configuration, and the session returns to the
// first device in user mode, with no telnet sessions and an empty history.
void RouterModel::restart() {
    m_devices = m_startup = m_loaded;
    m_current = 0;
    m_mode = Mode::User;
    m_section.clear();
    m_telnet.clear();
    m_history.clear();
    m_started = clockNow();
}

// The suffix is indexed by int(m_mode), so it relies on Mode being ordered User, Privileged,
// Config, Interface, Router, Line; for example "R1" in Interface mode gives "R1(config-if)#".
QString RouterModel::prompt() const {
    static const char* suffixes[] = {">", "#", "(config)#", "(config-if)#", "(config-router)#", "(config-line)#"};
    return device().hostname + QLatin1String(suffixes[int(m_mode)]);
}

// The prompt width is taken before the command runs, so a caret lines up under the line as typed
// even if the command then changes mode. Blank lines and '?' queries never reach the history.
Reply RouterModel::execute(const QString& line) {
    m_promptWidth = int(prompt().size());
    m_typed = line;
    if (line.trimmed().isEmpty()) return {};
    if (line.endsWith(QLatin1Char('?'))) return help(line.left(line.size() - 1));
    m_history << line.trimmed();
    return run(line, 0);
}

// Completion uses the current mode's grammar only; it does not fall back to global commands from a
// sub-mode.
QString RouterModel::complete(const QString& line) const { return grammarFor(m_mode).complete(line); }

// Ctrl+Z in any configuration mode returns to privileged EXEC; in EXEC modes it does nothing.
void RouterModel::endConfiguration() {
    if (m_mode == Mode::User || m_mode == Mode::Privileged) return;
    m_mode = Mode::Privileged;
    m_section.clear();
}

Reply RouterModel::run(const QString& line, int column) {
    switch (m_mode) {
    case Mode::User: return runExec(line, column, false);
    case Mode::Privileged: return runExec(line, column, true);
    default: return runConfig(line, column);
    }
}

// For Invalid, the caret is placed m_promptWidth + column spaces in. Example: after prompt "R1>"
// (width 3), "shw ver" failing at column 0 puts the caret under the 's' at position 3.
Reply RouterModel::error(int status, int column) const {
    switch (status) {
    case ParseResult::Ambiguous:  // quotes the whole line, "no" or "do" included
        return {{QStringLiteral("% Ambiguous command:  \"") + m_typed.trimmed() + QLatin1Char('"')}, {}, false};
    case ParseResult::Incomplete: return {{QStringLiteral("% Incomplete command."), QString()}, {}, false};
    default:
        return {{QString(m_promptWidth + column, QLatin1Char(' ')) + QLatin1Char('^'),
                 QStringLiteral("% Invalid input detected at '^' marker."), QString()},
                {},
                false};
    }
}

// refill carries the line without its '?', so the same text comes back with the reply.
Reply RouterModel::help(const QString& line) {
    ParseResult failure;
    const QVector<HelpEntry> entries = grammarFor(m_mode).help(line, &failure);
    Reply r;
    if (failure.status != ParseResult::Ok) {
        r = error(failure.status, failure.errorColumn);
    } else if (entries.isEmpty()) {  // no keyword starts so
        const QVector<InputWord> words = splitWords(line);
        r = error(ParseResult::Invalid, words.isEmpty() ? 0 : words.back().column);
    } else {
        // arg(e.word, -20) left-aligns the word in a 20-character field so that the help texts
        // line up in one column.
        for (const HelpEntry& e : entries)
            r.lines << (e.help.isEmpty() ? QStringLiteral("  ") + e.word
                                         : QStringLiteral("  %1%2").arg(e.word, -20).arg(e.help));
        r.lines << QString();
    }
    r.refill = line;
    return r;
}

// column is 0 for a line typed directly; doCommand passes the offset of the text after "do" so
// that carets still point into the full line.
Reply RouterModel::runExec(const QString& line, int column, bool privileged) {
    const ParseResult p = grammarFor(privileged ? Mode::Privileged : Mode::User).parse(line);
    if (p.status != ParseResult::Ok) return error(p.status, column + p.errorColumn);
    Reply r;
    switch (commandOf(p).action) {
    case Action::Enable: m_mode = Mode::Privileged; break;
    case Action::Disable: m_mode = Mode::User; break;
    case Action::Logout: return logout();
    case Action::Configure:
        m_mode = Mode::Config;
        r.lines << QStringLiteral("Enter configuration commands, one per line.  End with CNTL/Z.");
        break;
    case Action::ShowRunning: r.lines = showRunning(device(), false); break;
    case Action::ShowStartup: r.lines = showRunning(m_startup[m_current], true); break;
    case Action::ShowBrief: r.lines = showInterfacesBrief(); break;
    case Action::ShowRoutes: r.lines = showRoutes(); break;
    case Action::ShowProtocols: r.lines = showProtocols(); break;
    case Action::ShowInterfaces: r.lines = showInterfaces({}); break;
    // The grammar accepts any interface name, so a name with no section on this device is refused
    // here, at word 2.
    case Action::ShowInterface:
        if (!device().section(QStringLiteral("interface ") + p.value(2)))
            return error(ParseResult::Invalid, column + splitWords(line).value(2).column);
        r.lines = showInterfaces(p.value(2));
        break;
    case Action::ShowVersion: r.lines = showVersion(); break;
    case Action::ShowHistory:
        // Shows the last ten entries; execute has already appended the current command, so "show
        // history" lists itself.
        for (const QString& h : m_history.mid(std::max<qsizetype>(0, m_history.size() - 10)))
            r.lines << QStringLiteral("  ") + h;
        break;
    case Action::ShowClock:
        r.lines << QLatin1Char('*') + clockNow().toString(QStringLiteral("HH:mm:ss.zzz 'UTC' ddd MMM d yyyy"));
        break;
    case Action::ShowAccessLists: r.lines = showAccessLists(); break;
    case Action::Ping: r.lines = ping(p.value(1)); break;
    case Action::Telnet: return telnet(p.value(1));
    // Only the current device's startup copy is overwritten; the other devices keep theirs.
    case Action::Save:
        m_startup[m_current] = device();
        r.lines << QStringLiteral("Building configuration...") << QStringLiteral("[OK]");
        break;
    default: break;
    }
    return r;
}

// Parsing first happens in the current mode; in a sub-mode, a line refused at its very first word
// is tried as a global command.
Reply RouterModel::runConfig(const QString& line, int column) {
    ParseResult p = grammarFor(m_mode).parse(line);
    const int first = splitWords(line).value(0).column;
    // Example: at "R1(config-if)#", "hostname R2" fails at its first word in the interface grammar
    // but parses globally, so the console drops to (config) and sets the hostname.
    if (isSubMode(m_mode) && p.status == ParseResult::Invalid && p.errorColumn == first) {
        // A global command typed in a sub-mode leaves the sub-mode, as on a router.
        const ParseResult global = grammarFor(Mode::Config).parse(line);
        // The global result is used when it gets further than the first word, so its error is
        // reported, but the mode changes only on Ok.
        if (global.status != ParseResult::Invalid || global.errorColumn != first) {
            p = global;
            if (p.status == ParseResult::Ok) {
                m_mode = Mode::Config;
                m_section.clear();
            }
        }
    }
    if (p.status != ParseResult::Ok) return error(p.status, column + p.errorColumn);
    const Command& c = commandOf(p);
    // Everything after "do" is run as a privileged EXEC command, with carets offset to the start
    // of that text.
    if (c.action == Action::Do) {
        const int restColumn = splitWords(line).value(1).column;
        return doCommand(line.mid(restColumn), column + restColumn);
    }
    if (c.action == Action::No) return negate(line, column);
    // The parse succeeded, but the current interface may not have this command; refusal is checked
    // before anything is stored.
    if (const int refused = refusedColumn(c, m_mode, m_section, line); refused >= 0)
        return error(ParseResult::Invalid, column + refused);
    return configCommand(p.id, p.values, line, column);
}

// canonical joins the parsed values, keywords included; for example values[1] is the hostname in
// "hostname <word>" and the interface name in "interface <if>".
Reply RouterModel::configCommand(int id, const QStringList& values, const QString& line, int column) {
    const Command& c = language().commands[size_t(id)];
    const QString canonical = values.join(QLatin1Char(' '));
    Reply r;
    switch (c.action) {
    case Action::Hostname: {
        // A hostname must start with a letter and may have up to 63 letters, digits and hyphens in
        // all.
        static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9-]{0,62}$"));
        if (!valid.match(values[1]).hasMatch())
            r.lines << QStringLiteral("% Hostname contains one or more illegal characters.");
        else m_devices[m_current].hostname = values[1];
        break;
    }
    case Action::Interface: {
        // Checked before enterSection, which creates the section; only a new interface gets the
        // default unconfigured lines.
        const bool added = !device().section(canonical);
        enterSection(Mode::Interface, canonical);
        if (added) currentSection()->lines = unconfiguredInterfaceLines(values[1]);
        break;
    }
    case Action::Router: enterSection(Mode::Router, canonical); break;
    case Action::Line: {
        // A range that lineRangeOf rejects is refused at the last word. The no-op edit still
        // regroups this kind's blocks so that the new range has a section.
        const std::optional<LineRange> range = lineRangeOf(canonical);
        if (!range) return error(ParseResult::Invalid, column + splitWords(line).back().column);
        m_mode = Mode::Line;
        m_section = range->header();
        editTerminalLines(*range, [](QStringList&) {});
        break;
    }
    // values[2] is the process number in "ip ospf <num> area ...", so the matching "router ospf"
    // section is created at its ranked place if it is missing.
    case Action::OspfArea: {
        // A router starts the process when an interface is put in it.
        store(canonical);
        RouterDevice& d = m_devices[m_current];
        const QString process = QStringLiteral("router ospf ") + values[2];
        if (!d.section(process)) insertByRank(d, process);
        break;
    }
    case Action::End:
        m_mode = Mode::Privileged;
        m_section.clear();
        break;
    case Action::Exit:
        // From global configuration, exit goes back to privileged EXEC; from a sub-mode it goes to
        // global configuration.
        m_mode = m_mode == Mode::Config ? Mode::Privileged : Mode::Config;
        m_section.clear();
        break;
    case Action::IpAddress: {
        // The grammar has already accepted values[3] as an address, so the optional is
        // dereferenced directly. When refused, the mask's value is printed as eight upper-case hex
        // digits, zero-padded, and nothing is stored.
        const quint32 mask = *parseIPv4(values[3]);
        if (maskLength(mask) <= 0) {
            r.lines << QStringLiteral("% Bad mask 0x%1 for address %2")
                           .arg(QString::number(mask, 16).toUpper().rightJustified(8, QLatin1Char('0')), values[2])
                    << QString();
            break;
        }
        store(canonical);
        break;
    }
    case Action::Shutdown: return setAdminState(false);
    // Only the last value, the secret, is replaced by its digest; the words before it stay as
    // typed.
    case Action::Secret: {
        QStringList hidden = values;
        hidden.back() = hiddenSecret(values.back());
        store(hidden.join(QLatin1Char(' ')));
        break;
    }
    case Action::Store: store(canonical); break;
    default: break;
    }
    return r;
}

// Negation parses the words after "no" in the current mode; errorColumn 0 here means the first
// word after "no".
Reply RouterModel::negate(const QString& line, int column) {
    const int restColumn = splitWords(line).value(1).column;
    const QString rest = line.mid(restColumn);
    column += restColumn;
    ParseResult p = grammarFor(m_mode).parse(rest);
    // Unlike runConfig, Incomplete is accepted here too, because a partial "no" form can remove a
    // line; whenever the global parse is used, the sub-mode is left.
    if (isSubMode(m_mode) && p.status == ParseResult::Invalid && p.errorColumn == 0) {
        const ParseResult global = grammarFor(Mode::Config).parse(rest);
        if (global.status == ParseResult::Ok || global.status == ParseResult::Incomplete) {
            p = global;
            m_mode = Mode::Config;
            m_section.clear();
        }
    }
    if (p.status == ParseResult::Invalid || p.status == ParseResult::Ambiguous)
        return error(p.status, column + p.errorColumn);
    const Command& c = commandOf(p);
    if (const int refused = refusedColumn(c, m_mode, m_section, rest); refused >= 0)
        return error(ParseResult::Invalid, column + refused);
    // whole is false for an Incomplete parse; only a complete command can be kept as a "no" line.
    const bool whole = p.status == ParseResult::Ok;
    switch (c.action) {
    case Action::Hostname: m_devices[m_current].hostname = QStringLiteral("Router"); break;
    case Action::Shutdown: return setAdminState(true);
    // Example: lines [description x, ip address A M, ip address B M secondary, shutdown] have
    // their first address at index 1; removing both address lines leaves two lines, and "no ip
    // address" is inserted at index 1. With no address lines, it is added at the end.
    case Action::IpAddress: {
        // The addresses go; the interface then shows "no ip address" where its address stood.
        if (!whole && p.values.size() < c.keyWords) return error(ParseResult::Incomplete, 0);
        ConfigSection* s = currentSection();
        if (!s) break;
        auto isAddress = [](const QString& l) {
            return startsWithWords(l, QStringLiteral("ip address")) || l == QLatin1String("no ip address");
        };
        const auto first = std::find_if(s->lines.begin(), s->lines.end(), isAddress);
        const qsizetype at = first - s->lines.begin();
        s->lines.removeIf(isAddress);
        s->lines.insert(std::min(at, s->lines.size()), QStringLiteral("no ip address"));
        break;
    }
    // Only loopback, tunnel and VLAN interfaces are deleted; "no interface" on a physical port
    // leaves its section as it is.
    case Action::Interface: {
        const QString name = p.value(1);
        if (name.startsWith(QLatin1String("Loopback")) || name.startsWith(QLatin1String("Tunnel")) ||
            name.startsWith(QLatin1String("Vlan")))
            removeStarting(p.canonical());
        break;
    }
    // Negating these commands changes nothing and returns no error.
    case Action::End:
    case Action::Exit:
    case Action::Do:
    case Action::No: break;
    default: {
        // A setting goes whatever its value ("no ip address", "no enable
        // secret x"); other lines go when they start with the words given,
        // two at the least ("no access-list 10"), so "no ip" removes nothing.
        const int needed = c.keyWords > 0 ? c.keyWords : 2;
        if (!whole && p.values.size() < needed) return error(ParseResult::Incomplete, 0);
        // keepsNo stores "no X", which replaces "X" because both share a key; a fixed key removes
        // every spelling at once; otherwise lines starting with the key words, or with the whole
        // command, are removed.
        if (whole && c.keepsNo) store(QStringLiteral("no ") + p.canonical());
        else if (c.key) removeKeyed(QLatin1String(c.key));
        else removeStarting(c.keyWords > 0 ? p.values.mid(0, c.keyWords).join(QLatin1Char(' ')) : p.canonical());
        break;
    }
    }
    return {};
}

// Mode, section, device, telnet stack and quoted text are saved and restored, so "do telnet" or
// "do exit" leaves the console where it was; changes to m_startup ("do write") are not undone and
// persist.
Reply RouterModel::doCommand(const QString& rest, int column) {
    // An exec command run from a configuration mode: the console stays where it is.
    const Mode mode = m_mode;
    const QString section = m_section;
    const int current = m_current;
    const QVector<Session> telnet = m_telnet;
    const QString typed = m_typed;
    m_typed = rest;  // the exec command is what a refusal quotes
    Reply r = runExec(rest, column, true);
    m_typed = typed;
    m_mode = mode;
    m_section = section;
    m_current = current;
    m_telnet = telnet;
    // Without this, "do exit" on the first device would report the session as logged out.
    r.loggedOut = false;
    return r;
}

// An address connects only if some device owns it and a ping from the current device reaches it; a
// name is matched against hostnames and labels with no reachability check.
Reply RouterModel::telnet(const QString& host) {
    int target = -1;
    if (const auto address = parseIPv4(host)) {
        const Network net(m_devices);
        if (net.ownerOf(*address) >= 0 && net.ping(m_current, *address)) target = net.ownerOf(*address);
        if (target < 0)
            return {{QStringLiteral("Trying %1 ...").arg(host),
                     QStringLiteral("% Connection timed out; remote host not responding"), QString()},
                    {},
                    false};
    } else {
        target = deviceNamed(host);
        if (target < 0)
            return {{QStringLiteral("Translating \"%1\"").arg(host),
                     QStringLiteral("% Unknown command or computer name, or unable to find computer address")},
                    {},
                    false};
    }
    // The current device and mode are pushed so that logout can return to them.
    m_telnet.push_back({m_current, m_mode});
    m_current = target;
    m_mode = Mode::User;
    m_section.clear();
    return {{QStringLiteral("Trying %1 ... Open").arg(host), QString()}, {}, false};
}

// With no telnet session open, logging out ends the console session. Otherwise the previous device
// and mode are restored, and the message names the host being left, read before m_current changes.
Reply RouterModel::logout() {
    m_section.clear();
    if (m_telnet.isEmpty()) {
        m_mode = Mode::User;
        Reply r;
        r.loggedOut = true;
        return r;
    }
    const QString host = device().hostname;
    const Session back = m_telnet.takeLast();
    m_current = back.device;
    m_mode = back.mode;
    return {{QString(), QStringLiteral("[Connection to %1 closed by foreign host]").arg(host)}, {}, false};
}

// Compares case-insensitively against both hostname and label; the first device that matches
// either wins.
int RouterModel::deviceNamed(const QString& name) const {
    for (int d = 0; d < m_devices.size(); ++d)
        if (m_devices[d].hostname.compare(name, Qt::CaseInsensitive) == 0 ||
            m_devices[d].label.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return -1;
}

// A missing section is created at its ranked position; an existing one keeps its place and its
// lines.
void RouterModel::enterSection(Mode mode, const QString& header) {
    RouterDevice& d = m_devices[m_current];
    if (!d.section(header)) insertByRank(d, header);
    m_mode = mode;
    m_section = header;
}

// Returns null when m_section is empty or names no section of the current device, for example in
// global configuration.
ConfigSection* RouterModel::currentSection() { return m_devices[m_current].section(m_section); }

// The part of a line that a later line of the same kind replaces: its first
// words for a setting ("ip address"), else the whole line.
QString RouterModel::lineKey(const QString& line, Mode scope) const {
    const QString bare = withoutNo(line);
    const ParseResult p = grammarFor(scope).parse(bare);
    if (p.status != ParseResult::Ok) return bare;
    return keyOf(commandOf(p), p.values);
}

// In global configuration, a single-line section whose header has the same key is rewritten in
// place, keeping its position; otherwise the line is inserted by rank. Block sections are never
// replaced.
void RouterModel::store(const QString& line) {
    const QString key = lineKey(line, m_mode);
    if (m_mode == Mode::Config) {
        RouterDevice& d = m_devices[m_current];
        for (ConfigSection& s : d.sections) {
            if (!s.isBlock() && lineKey(s.header, Mode::Config) == key) {
                s.header = line;
                return;
            }
        }
        insertByRank(d, line);
        return;
    }
    // In a sub-mode, a line with the same key is replaced where it stands; a new one is appended
    // to the block.
    editBlock([&](QStringList& lines) {
        for (QString& existing : lines) {
            if (lineKey(existing, m_mode) == key) {
                existing = line;
                return;
            }
        }
        lines << line;
    });
}

// Global mode only removes single-line sections; sub-modes remove matching lines from the current
// block, or from every terminal line in line mode.
void RouterModel::removeWhere(const std::function<bool(const QString&)>& drop) {
    if (m_mode == Mode::Config) {
        auto& sections = m_devices[m_current].sections;
        sections.removeIf([&](const ConfigSection& s) { return !s.isBlock() && drop(s.header); });
        return;
    }
    editBlock([&](QStringList& lines) { lines.removeIf(drop); });
}

void RouterModel::removeStarting(const QString& text) {
    // Unlike removeWhere, this also drops block sections whose header starts with the words, so
    // "no router ospf 1" removes the whole process.
    if (m_mode == Mode::Config) {  // a whole block too ("no router ospf 1")
        auto& sections = m_devices[m_current].sections;
        sections.removeIf([&](const ConfigSection& s) { return startsWithWords(s.header, text); });
        return;
    }
    removeWhere([&](const QString& l) { return startsWithWords(l, text); });
}

// Removes every line sharing the key, so "no ip domain-name" also removes a line written as "ip
// domain name".
void RouterModel::removeKeyed(const QString& key) {
    removeWhere([&](const QString& l) { return lineKey(l, m_mode) == key; });
}

// In line mode m_section names a range that may span several blocks, so the edit goes through
// editTerminalLines; with no current section elsewhere, the edit is not applied.
void RouterModel::editBlock(const std::function<void(QStringList&)>& edit) {
    if (m_mode == Mode::Line) {
        if (const std::optional<LineRange> range = lineRangeOf(m_section)) editTerminalLines(*range, edit);
        return;
    }
    if (ConfigSection* s = currentSection()) edit(s->lines);
}

// Applies an edit to every terminal line of a range, then lists the lines of
// that kind as a router does: consecutive lines with the same settings in one
// block, except that vty 0 to 4 always stand apart from the vty lines above.
void RouterModel::editTerminalLines(const LineRange& range, const std::function<void(QStringList&)>& edit) {
    RouterDevice& d = m_devices[m_current];
    QMap<int, QStringList> settings;
    int at = -1;
    for (int i = 0; i < d.sections.size();) {
        const std::optional<LineRange> r = lineRangeOf(d.sections[i].header);
        if (!r || r->kind != range.kind) {
            ++i;
            continue;
        }
        for (int n = r->first; n <= r->last; ++n) settings[n] = d.sections[i].lines;
        if (at < 0) at = i;
        d.sections.removeAt(i);
    }
    // Lines that had the same settings before the edit have the same after it.
    std::optional<QStringList> before, after;
    for (int n = range.first; n <= range.last; ++n) {
        QStringList& lines = settings[n];
        if (!before || lines != *before) {
            before = lines;
            edit(lines);
            after = lines;
        } else {
            lines = *after;
        }
    }
    QVector<ConfigSection> blocks;
    LineRange block{range.kind, -1, -1};
    const bool vty = range.kind == QLatin1String("vty");
    // settings is a QMap, so lines are visited in number order; a line joins the previous block
    // only when its number follows on and its settings match. In the example above this yields
    // blocks for vty 0 to 4 and vty 5 to 15.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        if (!blocks.isEmpty() && it.key() == block.last + 1 && it.value() == blocks.back().lines &&
            !(vty && it.key() == 5)) {
            block.last = it.key();
            blocks.back().header = block.header();
            continue;
        }
        block.first = block.last = it.key();
        blocks.push_back({block.header(), it.value()});
    }
    // If no section of this kind existed, the blocks go where rankOf places a "line " header.
    if (at < 0) at = rankedPosition(d, range.header());
    for (int i = 0; i < blocks.size(); ++i) d.sections.insert(at + i, blocks[i]);
}

// "shutdown" and "no shutdown" in interface mode, with the state changes a
// router reports.
Reply RouterModel::setAdminState(bool up) {
    const QString name = currentSection() ? currentSection()->interfaceName() : QString();
    // The network is rebuilt from every device's configuration on each call, so the states before
    // and after the edit reflect the whole topology.
    auto state = [&]() -> std::pair<bool, bool> {
        const Network net(m_devices);
        const InterfaceState* st = net.interfaceOf(m_current, name);
        return st ? std::make_pair(st->adminUp, st->protocolUp) : std::make_pair(false, false);
    };
    const auto before = state();
    // A router lists "shutdown" for a disabled interface and nothing for an enabled one.
    if (up) removeStarting(QStringLiteral("shutdown"));
    else store(QStringLiteral("shutdown"));
    const auto after = state();
    Reply r;
    // A message is reported only for a state that actually changed; shutting down an interface
    // whose line protocol was up produces both lines.
    if (before.first != after.first)
        r.lines << QStringLiteral("%LINK-5-CHANGED: Interface %1, changed state to %2")
                       .arg(name, after.first ? QStringLiteral("up") : QStringLiteral("administratively down"));
    if (before.second != after.second)
        r.lines << QStringLiteral("%LINEPROTO-5-UPDOWN: Line protocol on Interface %1, changed state to %2")
                       .arg(name, after.second ? QStringLiteral("up") : QStringLiteral("down"));
    return r;
}

}  // namespace console
