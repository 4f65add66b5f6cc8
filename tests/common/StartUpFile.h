#pragma once

#include <QByteArray>

namespace rsxtest {

// The parameter file Save writes for the start-up design, 158 bytes, written
// out by hand so that a change to the writer or the defaults shows.
inline QByteArray startUpFile()
{
    return QByteArrayLiteral("2,1,0,0,0,0,0\r\n"
                             "0,0,0,0,0,0,0,0,0\r\n"
                             "\"LINES\",20,\"ONE COLOUR\",\"HYPOCYCLOID\"\r\n"
                             "65280,255,16711680\r\n"
                             "65535,16711935,#FALSE#\r\n"
                             "\"within\",0\r\n"
                             "16777215,1,1\r\n"
                             "0,0\r\n"
                             "0,0\r\n"
                             "0,0\r\n");
}

} // namespace rsxtest
