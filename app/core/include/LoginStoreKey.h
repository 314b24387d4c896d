#pragma once
// The key under which the remembered-login store keeps a camera's password:
// "<serial number>/<MAC address>". A device that announces a known serial
// number from another MAC address is another device and gets no password.
// Every reader and writer of the store goes through this one function.
#include <QByteArray>

#include "OxaCamDefine.h"

QByteArray LoginStoreKey(const OXA_STRUCT_CAMERA_INFO& camera);
