# make run: install what is missing, build, open the window.
# make test: the same set-up and builds, then every test.
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: all deps release run test clean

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

clean:
	rm -rf build
