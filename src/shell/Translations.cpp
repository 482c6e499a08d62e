/*
 * Finds a translation for the user's languages, checks its file and installs it together with Qt's
 * own texts. InstallTranslations first routes the core's sentences through Qt, then goes through
 * the folders in order: LanguagesIn lists what is there, ChooseLanguage picks one, and
 * InstallTranslator passes the bytes through TranslationFileProblem before QTranslator gets them.
 * The first folder whose translation installs ends the search and sets g_running, which
 * RunningLanguage hands out.
 */
#include "Translations.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtEndian>

#include "CoreTexts.h"
#include "EExercise.h"
#include "EString.h"

namespace {
QString g_running;  // the language InstallTranslations chose
const QString kPrefix = QStringLiteral("tesmar_");
const QString kSuffix = QStringLiteral(".qm");

// The languages a folder holds translations for ("de", "fr", "pt_BR").
QStringList LanguagesIn(const QString& dir)
{
    QStringList languages;
    // The language is what stands between prefix and suffix: "tesmar_pt_BR.qm" has 15 characters,
    // so mid(7, 15 - 7 - 3) gives "pt_BR".
    for (const QString& file : QDir(dir).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files))
        languages.append(file.mid(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size()));
    return languages;
}

// A translator over bytes it keeps: QTranslator reads them in place.
class CheckedTranslator : public QTranslator {
public:
    CheckedTranslator(QByteArray bytes, QObject* parent) : QTranslator(parent), m_bytes(std::move(bytes)) {}
    // Apart from the constructor so that InstallTranslator can see a refusal. The cast to int
    // holds, as at most 64 MiB and one byte are read, 67108865.
    bool Load() { return load(reinterpret_cast<const uchar*>(m_bytes.constData()), int(m_bytes.size())); }

private:
    QByteArray m_bytes;
};

// Far above any translation (Qt's own are a few hundred kilobytes).
constexpr qint64 kMaxTranslationBytes = 64 << 20;

void NoteLeftOut(const QString& path, const QString& why)
{
    // The path and the reason may hold any character, so the note passes through EscapeControls
    // before it is printed.
    const std::string note = "tesmar: the translation " +
                             QFile::encodeName(QDir::toNativeSeparators(path)).toStdString() +
                             " does not load cleanly (" + why.toStdString() + ") and is left out";
    std::fprintf(stderr, "%s\n", EscapeControls(note).c_str());
    std::fflush(stderr);
}

// kMissing and kLeftOut are kept apart for Qt's texts: a missing file lets InstallTranslations try
// the language without its country, a damaged one does not.
enum class Installed { kYes, kMissing, kLeftOut };

// Installs `name`.qm of `dir` on app when it loads cleanly; a damaged file
// is left out with a note.
Installed InstallTranslator(QCoreApplication& app, const QString& name, const QString& dir)
{
    const QString path = QDir(dir).filePath(name + kSuffix);
    const QFileInfo info(path);
    if (!info.exists())
        return Installed::kMissing;
    QFile file(path);
    QString why;
    QByteArray bytes;
    // Each test is reached when the ones before it passed, so a pipe or device is not opened and a
    // file over the limit is not read.
    if (!info.isFile())
        why = QStringLiteral("not a regular file");
    else if (info.size() > kMaxTranslationBytes)
        why = QStringLiteral("larger than a translation may be");
    else if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else
        bytes = file.read(kMaxTranslationBytes + 1);
    if (why.isEmpty())
        why = TranslationFileProblem(bytes);
    // app is the parent and owns the translator once it is installed.
    auto* translator = why.isEmpty() ? new CheckedTranslator(std::move(bytes), &app) : nullptr;
    if (translator && !translator->Load())
        why = QStringLiteral("refused by Qt's translator");
    if (why.isEmpty() && QCoreApplication::installTranslator(translator))
        return Installed::kYes;
    // The pointer is null when an earlier check failed, which delete allows; otherwise deleting
    // takes the translator off its parent. An empty `why` here means that installTranslator itself
    // said no.
    delete translator;
    NoteLeftOut(path, why.isEmpty() ? QStringLiteral("not installed") : why);
    return Installed::kLeftOut;
}

// Numbers in a .qm file are big-endian and need not be aligned. The caller must have made sure
// that four bytes remain at `at`; nothing is tested here.
quint32 Read32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 Read16(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// The blocks of a .qm file and the tags of a message record, as lrelease
// writes them.
enum : unsigned char {
    kContexts = 0x2f,
    kHashes = 0x42,
    kMessages = 0x69,
    kNumerusRules = 0x88,
    kDependencies = 0x96,
    kLanguage = 0xa7,
};
enum : unsigned char {
    kTagEnd = 1,
    kTagTranslation = 3,
    kTagObsolete1 = 5,
    kTagSourceText = 6,
    kTagContext = 7,
    kTagComment = 8,
};

// The defaults describe an absent block, so a lookup in the map of blocks that finds nothing
// yields an empty one.
struct Block {
    qsizetype at = -1;  // offset of the block's data in the file; -1 when absent
    qsizetype size = 0;
};

// Whether the message record at `at` of the messages block lies inside it:
// known tags, lengths within the block, even lengths of UTF-16 texts, and
// an end tag.
bool MessageFits(const QByteArray& bytes, const Block& messages, qsizetype at)
{
    const qsizetype end = messages.at + messages.size;
    qsizetype m = messages.at + at;
    for (;;) {
        // Running out of bytes before an end tag is a failure. A ten-byte block of tag 3, length
        // 4, four bytes of text and tag 1 passes: m goes from 0 to 1, 5 and 9, where the end tag
        // is read.
        if (m >= end)
            return false;
        const unsigned char tag = static_cast<unsigned char>(bytes[m++]);
        switch (tag) {
        case kTagEnd: return true;
        case kTagObsolete1:
            if (end - m < 4)
                return false;
            // This tag carries four bytes and no length.
            m += 4;
            break;
        case kTagTranslation:
        case kTagSourceText:
        case kTagContext:
        case kTagComment: {
            if (end - m < 4)
                return false;
            const quint32 length = Read32(bytes, m);
            m += 4;
            // The length is compared with what is left, not added to m first, so a huge value
            // cannot overflow the offset. The other texts are bytes and may have an odd length.
            if (length > quint64(end - m) || (tag == kTagTranslation && length % 2 != 0))
                return false;
            m += length;
            break;
        }
        default: return false;
        }
    }
}

// Whether every chain of the contexts' hash table ends inside the block.
bool ContextsFit(const QByteArray& bytes, const Block& contexts)
{
    if (contexts.size < 2)
        return false;
    const qsizetype tableSize = Read16(bytes, contexts.at);
    // The block holds the table's size in two bytes, then that many two-byte offsets, then the
    // names. With a table of 3 the names begin at 2 + 2 * 3 = 8.
    const qsizetype names = 2 + 2 * tableSize;
    if (tableSize == 0 || contexts.size < names)
        return false;
    for (qsizetype i = 0; i < tableSize; ++i) {
        const qsizetype offset = Read16(bytes, contexts.at + 2 + 2 * i);
        if (offset == 0)
            continue;
        // Offsets count in steps of two bytes from the start of the names: with names at 8, an
        // offset of 2 leads to 12. Each name is a length byte and its text, and a zero length ends
        // the chain. As c grows every round, the walk ends at that zero or at the block's end.
        for (qsizetype c = names + 2 * offset;;) {
            if (c >= contexts.size)
                return false;
            const qsizetype length = static_cast<unsigned char>(bytes[contexts.at + c]);
            if (length == 0)
                break;
            c += 1 + length;
        }
    }
    return true;
}
}  // namespace

QString ChooseLanguage(const QStringList& preferred, const QStringList& available)
{
    const auto strings = [](const QStringList& list) {
        std::vector<std::string> out;
        for (const QString& item : list)
            out.push_back(item.toStdString());
        return out;
    };
    // The vectors of std::string select the core's overload, so this does not call itself.
    return QString::fromStdString(::ChooseLanguage(strings(preferred), strings(available)));
}

QString InstalledDataDir(const QString& name)
{
    const std::filesystem::path programDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    return QFile::decodeName((ShippedDataDir(programDir) / QFile::encodeName(name).toStdString()).string().c_str());
}

QStringList TranslationDirs()
{
    return {InstalledDataDir(QStringLiteral("translations"))};
}

QString TranslationFileProblem(const QByteArray& bytes)
{
    static constexpr unsigned char kMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                                 0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    if (bytes.size() < qsizetype(sizeof kMagic) || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        return QStringLiteral("not a translation file");
    std::map<unsigned char, Block> blocks;
    for (qsizetype at = sizeof kMagic; at < bytes.size();) {
        // A block starts with a one-byte tag and a four-byte size, which take five bytes.
        if (bytes.size() - at < 5)
            return QStringLiteral("cut short");
        const auto tag = static_cast<unsigned char>(bytes[at]);
        const quint32 size = Read32(bytes, at + 1);
        at += 5;
        // Compared with the bytes left after the header. In a file of 30 bytes the first block's
        // data starts at 16 + 5 = 21, so a size of 9 fits and 10 is refused.
        if (size > quint64(bytes.size() - at))
            return QStringLiteral("a block runs past the end");
        if (tag == kDependencies)
            return QStringLiteral("it names other files to load");
        if (tag != kContexts && tag != kHashes && tag != kMessages && tag != kNumerusRules && tag != kLanguage)
            return QStringLiteral("a block of unknown kind");
        // The translator stops at an empty block and takes the last of two.
        if (size == 0 || blocks.count(tag))
            return QStringLiteral("a block is empty or given twice");
        blocks[tag] = Block{at, qsizetype(size)};
        at += size;
    }
    // Looking up a missing tag adds a default Block, with at -1 and size 0. A file without hashes
    // thus skips the loop below, and one with hashes but no messages is refused by the test on
    // messages.at.
    const Block hashes = blocks[kHashes];
    const Block messages = blocks[kMessages];
    if (blocks.count(kContexts) && !ContextsFit(bytes, blocks[kContexts]))
        return QStringLiteral("the contexts run past their block");
    if (hashes.size % 8 != 0 || (hashes.size > 0 && messages.at < 0))
        return QStringLiteral("the index does not match the messages");
    // An entry is eight bytes: a hash, then the offset of its message within the messages block.
    // The size is a multiple of 8 by now, so reading four bytes at entry + 4 stays inside.
    for (qsizetype entry = 0; entry < hashes.size; entry += 8) {
        const quint32 offset = Read32(bytes, hashes.at + entry + 4);
        if (offset >= quint64(messages.size) || !MessageFits(bytes, messages, qsizetype(offset)))
            return QStringLiteral("a message runs past its block");
    }
    return {};
}

QString InstallTranslations(QCoreApplication& app)
{
    return InstallTranslations(app, QLocale::system().uiLanguages(), TranslationDirs());
}

QString InstallTranslations(QCoreApplication& app, const QStringList& preferred, const QStringList& dirs)
{
    // The core's sentences go through the same translators as the window's.
    SetCoreTranslation([](const char* context, const char* english, int count) {
        // `count` selects the plural form. Without a matching translation translate gives back the
        // English text, so the core's sentences work with no translator installed too.
        return QCoreApplication::translate(context, english, nullptr, count).toStdString();
    });
    for (const QString& dir : dirs) {
        // One language is tried in each folder. If its file is left out, the search goes on with
        // the next folder, not with another language of this one.
        const QString language = ChooseLanguage(preferred, LanguagesIn(dir));
        if (language.isEmpty())
            continue;
        if (InstallTranslator(app, kPrefix + language, dir) != Installed::kYes)
            continue;
        // Qt's own texts (the file dialogs' buttons, "Strg+N" in the menus)
        // come from Qt's translations, in the same language when it has them,
        // else in the language without its country.
        const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        const QString base = language.section(QLatin1Char('_'), 0, 0);
        // For "pt_BR" without a qtbase_pt_BR file this tries qtbase_pt; for "de" the base is the
        // same name and there is no second try. Failing to find Qt's texts does not undo the
        // program's own translation.
        if (InstallTranslator(app, QStringLiteral("qtbase_") + language, qtDir) == Installed::kMissing &&
            base != language)
            InstallTranslator(app, QStringLiteral("qtbase_") + base, qtDir);
        g_running = language;
        return language;
    }
    return {};
}

QString RunningLanguage()
{
    return g_running;
}
