// How tests print a Status or a Result when a check fails: its code and its
// message.
#pragma once

#include <ostream>

#include "platform/Status.h"

inline const char* StatusCodeName(StatusCode code) {
  switch (code) {
    case StatusCode::Ok:
      return "Ok";
    case StatusCode::Invalid:
      return "Invalid";
    case StatusCode::NotFound:
      return "NotFound";
    case StatusCode::NameTaken:
      return "NameTaken";
    case StatusCode::TableFull:
      return "TableFull";
    case StatusCode::IoError:
      return "IoError";
    case StatusCode::Damaged:
      return "Damaged";
    case StatusCode::Busy:
      return "Busy";
    case StatusCode::Cancelled:
      return "Cancelled";
    case StatusCode::Unsupported:
      return "Unsupported";
  }
  return "?";
}

inline void PrintTo(StatusCode code, std::ostream* os) { *os << StatusCodeName(code); }

inline void PrintTo(const Status& status, std::ostream* os) {
  *os << StatusCodeName(status.Code());
  if (!status.Message().empty()) *os << " \"" << status.Message() << "\"";
}
