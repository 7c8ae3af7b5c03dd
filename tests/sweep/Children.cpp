// The sweep's processes (Children.h).
#include "Children.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "HostSession.h"
#include "ParvoID.h"
#include "SweepRun.h"
#include "host/Session.h"
#include "host/Strings.h"

namespace sweep {

namespace {

// A work waits no longer than this: a request that hangs is a violation too.
constexpr unsigned kWorkSeconds = 60;

// What a child writes: for each work, 'A', the answer's size, a newline and the answer; then 'E'
// when it ends well, or 'L' when the leak checker found memory lost.
constexpr char kAnswerTag = 'A';
constexpr char kEndTag = 'E';
constexpr char kLostTag = 'L';

// Runs work, then starts the host again, which frees everything the session held (the companion's
// data that work changed too), and answers the blocks of host memory then live beyond those live
// before work: what work made and nothing freed. Nothing of work's stays on the heap meanwhile.
std::string RunCountingBlocks(const Work& work, const Bench& bench)
{
	static char text[1 << 20];
	size_t size = 0;
	const long long blocksBefore = host::LiveHostAllocations();
	{
		const std::string answer = work(bench);
		size = std::min(answer.size(), sizeof text);
		std::memcpy(text, answer.data(), size);
	}
	host::HostSession::Start();
	const long long blocksLeft = host::LiveHostAllocations() - blocksBefore;
	return std::to_string(blocksLeft) + " " + std::string(text, size);
}

void WriteAll(int pipe, const std::string& bytes)
{
	for (size_t written = 0; written < bytes.size();) {
		const ssize_t n = write(pipe, bytes.data() + written, bytes.size() - written);
		if (n <= 0)
			_exit(3);
		written += static_cast<size_t>(n);
	}
}

std::string ReadAll(int pipe)
{
	std::string bytes;
	char buffer[65536];
	for (ssize_t n; (n = read(pipe, buffer, sizeof buffer)) > 0;)
		bytes.append(buffer, static_cast<size_t>(n));
	return bytes;
}

// The answers in what a child wrote, and the tag it ended with (0 when it wrote none).
std::vector<WorkAnswer> ParseAnswers(const std::string& bytes, char& end)
{
	std::vector<WorkAnswer> answers;
	end = 0;
	for (size_t at = 0; at < bytes.size();) {
		if (bytes[at] != kAnswerTag) {
			end = bytes[at];
			break;
		}
		char* sizeEnd = nullptr;
		const size_t size = std::strtoull(bytes.c_str() + at + 1, &sizeEnd, 10);
		const size_t start = static_cast<size_t>(sizeEnd - bytes.c_str()) + 1;
		if (start + size > bytes.size())
			break;
		const std::string answer = bytes.substr(start, size);
		WorkAnswer parsed;
		parsed.answered = true;
		parsed.blocksLeft = std::atoll(answer.c_str());
		parsed.text = answer.substr(answer.find(' ') + 1);
		answers.push_back(parsed);
		at = start + size;
	}
	return answers;
}

std::string HowItEnded(int status)
{
	const std::string how = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
												: "exited with status " + std::to_string(WEXITSTATUS(status));
	return "crashed or reported by a sanitizer (" + how + ")";
}

}  // namespace

FreshHost::FreshHost()
{
	host::HostSession::Start();
	fLanguage = host::GetLanguage();
	std::string error;
	if (!program::ReadJsonTree(program::SampleWorkspaceJson(), fDescription, error))
		throw std::runtime_error("the sample workspace: " + error);
	BuildAnew();
}

void FreshHost::BuildAnew()
{
	// The service's boss went with the host that made it; the language outlives a start.
	fErrorStrings.forget();
	fRunner.reset();
	host::SetLanguage(fLanguage);
	fWorkspace = program::BuildWorkspace(fDescription);
	fErrorStrings.reset(static_cast<IErrorStringService*>(
		host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IERRORSTRINGSERVICE)));
	fRunner.emplace(host::HostSession::Current(), *fWorkspace, fErrorStrings.get());
}

void Children::Add(std::vector<Work> works, std::vector<Done> done, std::function<void()> lostTogether)
{
	fQueued.push_back({std::move(works), std::move(done), std::move(lostTogether)});
}

void Children::RunAll()
{
	while (!fQueued.empty() || !fRunning.empty()) {
		if (!fQueued.empty() && static_cast<int>(fRunning.size()) < fJobs) {
			Batch batch = std::move(fQueued.front());
			fQueued.pop_front();
			Start(std::move(batch));
		} else {
			FinishOldest();
		}
	}
}

void Children::Start(Batch batch)
{
	int ends[2];
	if (pipe(ends) != 0) {
		std::perror("fault_sweep: pipe");
		std::exit(2);
	}
	std::fflush(nullptr);
	const pid_t pid = fork();
	if (pid < 0) {
		std::perror("fault_sweep: fork");
		std::exit(2);
	}
	if (pid == 0) {
		close(ends[0]);
		RunInChild(batch, ends[1]);
	}
	close(ends[1]);
	fRunning.push_back({pid, ends[0], std::move(batch)});
}

void Children::RunInChild(const Batch& batch, int pipe)
{
	for (size_t i = 0; i < batch.works.size(); ++i) {
		// The host was started again after the work before: its workspace is built again.
		if (i > 0)
			fHost.BuildAnew();
		alarm(kWorkSeconds);
		const std::string answer = RunCountingBlocks(batch.works[i], {fHost.Runner(), fHost.Workspace(), batch.alone});
		WriteAll(pipe, kAnswerTag + std::to_string(answer.size()) + "\n" + answer);
	}
	alarm(kWorkSeconds);
	WriteAll(pipe, std::string(1, !batch.alone && LeakedMemory() ? kLostTag : kEndTag));
	// Skips the process's exit handlers: the host's state belongs to the parent.
	_exit(0);
}

void Children::FinishOldest()
{
	Child child = std::move(fRunning.front());
	fRunning.pop_front();
	const std::string bytes = ReadAll(child.pipe);
	close(child.pipe);
	int status = 0;
	waitpid(child.pid, &status, 0);
	Batch& batch = child.batch;
	char end = 0;
	const std::vector<WorkAnswer> answers = ParseAnswers(bytes, end);
	const bool endedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0 && answers.size() == batch.works.size();
	if (endedWell && end == kEndTag) {
		for (size_t i = 0; i < answers.size(); ++i)
			batch.done[i](answers[i]);
		return;
	}
	if (endedWell && end == kLostTag && batch.lostTogether)
		batch.lostTogether();
	if (!batch.alone) {
		RunAlone(batch);
		return;
	}
	WorkAnswer died;
	died.text = HowItEnded(status);
	batch.done[0](died);
}

void Children::RunAlone(Batch& batch)
{
	for (size_t i = batch.works.size(); i-- > 0;) {
		Batch alone;
		alone.works.push_back(std::move(batch.works[i]));
		alone.done.push_back(std::move(batch.done[i]));
		alone.alone = true;
		fQueued.push_front(std::move(alone));
	}
}

}  // namespace sweep
