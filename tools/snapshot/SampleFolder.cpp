/*
 * Fills a temporary folder with sample songs and maps it as drive c: until the object is
 * destroyed. If the temporary folder cannot be made, the constructor returns before it writes or
 * maps anything. If a later step fails, the drive is still mapped, and m_valid tells the
 * difference.
 */
#include "SampleFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include "platform/fs/Drives.h"

namespace {

struct SampleSong {
    const char* file;
    const char* title;
    const char* artist;
    const char* album;
    const char* year;
    unsigned char genre;
};

constexpr SampleSong kSongs[] = {
    {"01 - Morning Tide.mp3", "Morning Tide", "The Harbour Lights", "Coastlines", "1998", 13},
    {"02 - Paper Boats.mp3", "Paper Boats", "The Harbour Lights", "Coastlines", "1998", 13},
    {"03 - Salt and Iron.mp3", "Salt and Iron", "The Harbour Lights", "Coastlines", "1998", 17},
    {"Night Train.MP3", "Night Train", "Ada Vale", "Rails", "2004", 8},
};

// Cuts text that is too long and pads the rest: "Rails" at width 30 gets 25 blanks.
QByteArray Field(const char* text, int width) {
    return QByteArray(text).left(width).leftJustified(width, ' ');
}

// A few bytes standing for audio frames, then the 128-byte ID3v1 trailer.
QByteArray TaggedSong(const SampleSong& song) {
    // From "TAG" on, 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. The genre goes in as one raw byte,
    // not as digits.
    return QByteArray("\xFF\xFB sample audio") + "TAG" + Field(song.title, 30) +
           Field(song.artist, 30) + Field(song.album, 30) + Field(song.year, 4) +
           Field("snapshot sample", 30) + QByteArray(1, static_cast<char>(song.genre));
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

SampleFolder::SampleFolder() {
    if (!m_folder.isValid()) return;
    const QDir root(m_folder.path());
    // Each step stands before made in its &&, so one failure is remembered without skipping the
    // steps after it.
    bool made = true;
    for (const char* folder : {"Live", "Live/Bootlegs", "Target", ".cache"})
        made = root.mkpath(folder) && made;
    for (const SampleSong& song : kSongs)
        made = Write(root.filePath(song.file), TaggedSong(song)) && made;
    made = Write(root.filePath("untagged.mp3"), "\xFF\xFB no trailer") && made;
    m_valid = made;
    platform::MapDrive('c', m_folder.path().toStdString(), DRIVE_FIXED);
}

SampleFolder::~SampleFolder() {
    platform::UnmapDrive('c');
}
