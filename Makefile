# Two entry points: `make run` and `make test`. Everything else is CMake.
EDITION ?= full
BUILD   ?= build
ASAN    ?= build-asan
TSAN    ?= build-tsan
FUZZ    ?= build-fuzz
# The threaded components: dispatcher, worker thread, transfers, download runner, extractor
# process, logger, the encoder's tasks, the conversion run, job building, the run's interruption and
# the transcoding run itself (its encoders on worker threads), and the engine update task.
TSAN_TESTS   = app_tests download_tests engine_tests convert_tests engine_manager_tests
TSAN_FILTER  = EngineManagerTest.TheUpdateTask|Dispatcher|WinThread|WinHTTP|DownloadRunner|ExtractorProcess|Logger|EncoderTest|ConversionRunTest|TranscodeJobTest|RunInterrupt|TranscodeRun|Run(Pipeline|Hooks|Join|Timing|Diagnostics|Subtitle|Rotation|Metadata)
JOBS    ?= $(shell nproc)

.PHONY: setup configure build run test test-asan test-tsan test-fuzz fuzz screenshots package install clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEDITION=$(EDITION) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ./mediawizard

# The Debian package of the chosen edition: $(BUILD)/mediawizard_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target deb

# Into PREFIX (default /usr/local); DESTDIR works as usual.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Every page of every edition, offscreen, into $(BUILD)/screenshots/<edition>/; refreshes docs/screenshot.png.
screenshots: build
	cmake --build $(BUILD) --target screenshots

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-tsan
	@$(MAKE) --no-print-directory test-fuzz

# Core tests again under AddressSanitizer and UndefinedBehaviorSanitizer (no GUI).
test-asan: setup
	@cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMW_SANITIZE=ON -DMW_GUI=OFF >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && LSAN_OPTIONS="suppressions=$(CURDIR)/tests/lsan.supp print_suppressions=0" \
	  ctest --output-on-failure -j $(JOBS)

# The threaded components' tests again under ThreadSanitizer (no GUI; only their programs are built).
test-tsan: setup
	@cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMW_TSAN=ON -DMW_GUI=OFF >/dev/null
	@cmake --build $(TSAN) -j $(JOBS) --target $(TSAN_TESTS)
	cd $(TSAN) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" \
	  ctest --output-on-failure -j $(JOBS) -R '$(TSAN_FILTER)'

# Every parser of hostile bytes under libFuzzer (clang, ASan and UBSan, a build folder of its own),
# FUZZ_SECONDS each (20 in `make test`; `make fuzz FUZZ_SECONDS=600` for a long run).
FUZZ_SECONDS ?= 20
test-fuzz: setup
	@cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMW_FUZZ=ON -DMW_GUI=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	cd $(FUZZ) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest -V -j $(JOBS) -L fuzz --timeout $$(( $(FUZZ_SECONDS) + 120 ))

fuzz:
	@$(MAKE) --no-print-directory test-fuzz FUZZ_SECONDS=$(if $(filter command line environment,$(origin FUZZ_SECONDS)),$(FUZZ_SECONDS),600)

clean:
	rm -rf $(BUILD) $(ASAN) $(TSAN) $(FUZZ)
