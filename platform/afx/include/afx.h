// Core of the class library.
#pragma once
#include <windows.h>
