/*
 * Turns benchmark steps into clicks and key presses on the file list of one window. A visit starts
 * in c:\, where FolderRow finds the row that Enter opens, and Leave returns there. Row numbers
 * from FolderRow hold only for that root listing, so a visit must be left before the next one
 * starts.
 */
#include "bench/MainWindowSession.h"

#include <stdexcept>

#include "platform/fs/Drives.h"
#include "res/ResourceIds.h"

namespace bench {

MainWindowSession::MainWindowSession(uitest::Driver& driver, const std::string& realRoot)
    : m_driver(driver) {
    platform::UnmapAllDrives();
    platform::MapDrive('c', realRoot, DRIVE_FIXED);
    m_driver.Start(m_window);
}

MainWindowSession::~MainWindowSession() {
    if (m_driver.IsOpen(m_window)) m_driver.PressEscape();
}

int MainWindowSession::FolderRow(const std::string& rowText) const {
    for (int row = 0; row < Rows(); ++row) {
        if (m_driver.CellText(IDC_FILE_LIST, row, 0) == rowText) return row;
    }
    throw std::runtime_error("no folder row " + rowText);
}

void MainWindowSession::Enter(int row) {
    m_driver.DoubleClickRow(IDC_FILE_LIST, row);
    // The rows show once the view can tell their number and the first one.
    if (Rows() < 1 || m_driver.CellText(IDC_FILE_LIST, 0, 0) != "..")
        throw std::runtime_error("the folder was not listed");
}

void MainWindowSession::Leave() {
    m_driver.DoubleClickRow(IDC_FILE_LIST, 0);
}

void MainWindowSession::SelectAll() {
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.Text(IDC_TITLE);
}

void MainWindowSession::RenameAllByTag(const std::string& rowText,
                                       const std::function<void()>& steps) {
    Enter(FolderRow(rowText));
    SelectAll();
    // Handed over before the menu choice, because the modal dialog runs within that call.
    m_driver.InNextModal(steps);
    m_driver.ChooseMenu(ID_FILE_RENAME_BY_TAG);
    Leave();
}

void MainWindowSession::SelectNone() {
    m_driver.ClickRow(IDC_FILE_LIST, 0);
}

int MainWindowSession::Rows() const {
    return m_driver.RowCount(IDC_FILE_LIST);
}

}  // namespace bench
