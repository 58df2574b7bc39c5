#pragma once
// Who started a drag, as the drop target asks: the drag's own source when
// the drop comes from a drag of this program, else the widget named in the
// drag's data by Mark. Marked data names a widget of this process by a
// serial number, never by address, so data from another program (or a
// forged one) finds no widget.
#include <QByteArray>

class QDropEvent;
class QMimeData;
class QObject;

class TDragSource
{
public:
    // The data's format.
    static const char *MimeType();
    // Puts the source into data a widget hands to its drag.
    static void Mark(QMimeData &data, QObject *source);
    // The widget data names (nullptr when it names none of this process).
    static QObject *Of(const QMimeData *data);
    // The drop's source: the drag's own, else the marked one.
    static QObject *Of(const QDropEvent &event);
    // The serial number marked data holds, -1 when it holds none; the text is
    // outside input.
    static qint64 ParseMark(const QByteArray &text);
};
