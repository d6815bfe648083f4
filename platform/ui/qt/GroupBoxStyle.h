#pragma once

class QGroupBox;

// Puts a group box's title on its frame line, the line broken behind the text, as
// the templates' group boxes were drawn; the application's style otherwise.
void DrawTitleOnFrameLine(QGroupBox& group);
