#pragma once

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/printer.h"
#include "platform/timers.h"

namespace narabe {

// The doors to the outside world that windows use.
struct Platform {
  MessageBox& messages;
  Clock& clock;
  Timers& timers;
  Clipboard& clipboard;
  Printer& printer;
  FileDialog& files;
};

}  // namespace narabe
