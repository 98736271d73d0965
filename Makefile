# make run: install what is missing, build, open the window.
# make test: the same set-up and builds, then every test.
# make bench: the set-up plus Google Benchmark, a Release build with the benchmarks, then all
# of them, printing one table.
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench

.PHONY: all deps release run test bench clean

all: release

deps:
	@./scripts/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR)

run: release
	./$(RELEASE_DIR)/quendra

# The release build comes first so that a warning seen only with optimisation fails here too.
test: release
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENDRA_SANITIZE=ON
	cmake --build $(TEST_DIR)
	cd $(TEST_DIR) && ctest --output-on-failure

# Tests are left out of this build: they would only lengthen it.
bench:
	@./scripts/install-deps.sh --bench
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENDRA_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_DIR)
	./bench/run.sh $(BENCH_DIR)

clean:
	rm -rf build
