// Precompiled headers of the test programs.
#pragma once
#ifdef __cplusplus
#include "pch.h"
#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QEventLoop>
#endif
