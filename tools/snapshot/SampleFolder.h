#pragma once

#include <QTemporaryDir>

// A small music folder in /tmp, mapped as drive c: while the object lives: a few
// tagged and untagged .mp3 files, sub-folders for the picker and a dot-folder.
class SampleFolder {
  public:
    SampleFolder();
    ~SampleFolder();
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;

    bool IsValid() const { return m_valid; }

  private:
    QTemporaryDir m_folder{"/tmp/sonvella-snapshot-XXXXXX"};
    bool m_valid = false;
};
