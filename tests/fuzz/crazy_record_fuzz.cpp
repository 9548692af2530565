// The crazy gift's week record and its end time: any stored texts read as a record or an
// empty week, and counting a video keeps it in range. Lines: record, then end time.
#include "src/features/crazy_record.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  auto [record, endTime] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  tavoro_fuzz::store(crazy_gift::kRecordKey, record);
  tavoro_fuzz::store(crazy_gift::kEndTimeKey, endTime);
  CrazyRecord week = crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken);
  crazy_gift::isTaken(week, 1);
  crazy_gift::videosOf(week, 1);
  crazy_gift::getCrazyRecord("1", 1);
  return 0;
}
